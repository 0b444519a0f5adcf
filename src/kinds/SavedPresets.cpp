/*
 * Checks names for saved presets and converts between a saved-presets file's text and lists of
 * StoredPreset. ParseSavedPresets reads the text through ReadJson and takes the name and options
 * of each entry. SavedPresetsJson writes the list back in a fixed layout indented four spaces a
 * level.
 */
#include "kinds/SavedPresets.h"

#include <algorithm>

#include "kinds/JsonText.h"
#include "kinds/Utf8Text.h"

namespace tandrel::kinds {

namespace {

using nlohmann::json;

// A control character, or a line or paragraph separator.
bool BreaksTheLine(char32_t point) {
  // U+2028 and U+2029 are not in Cc, so IsControl alone would let them into a name.
  return IsControl(point) || point == 0x2028 || point == 0x2029;
}

void Report(std::string* error, std::string text) {
  // A null `error` means the caller does not want the reason, and the text is simply dropped.
  if (error) *error = std::move(text);
}

}  // namespace

std::optional<std::string> PresetNameProblem(std::string_view name, const Catalogue* builtIn) {
  // The checks run in order and the first failure wins, so a name of only spaces is reported as
  // empty whatever its length.
  if (IsBlank(name)) return "题目模板的名称不能为空";
  // Characters beyond the BMP count two here. Twenty of them make 40 and pass; twenty-one make 42
  // and are refused.
  if (BoxLength(name) > kLongestPresetName) {
    return "题目模板的名称太长：最多 " + std::to_string(kLongestPresetName) + " 个字";
  }
  const std::vector<char32_t> points = CodePoints(name);
  if (std::any_of(points.begin(), points.end(), BreaksTheLine)) {
    return "题目模板的名称里不能有换行符、制表符等控制字符";
  }
  // With no built-in catalogue given, the clash check is skipped. Find takes a std::string, hence
  // the copy.
  if (builtIn != nullptr && builtIn->Find(std::string(name)) != nullptr) {
    return "“" + std::string(name) + "”是内置题目模板的代号，请换一个名称";
  }
  return std::nullopt;
}

std::optional<std::vector<StoredPreset>> ParseSavedPresets(std::string_view text,
                                                           std::string* error) {
  const JsonRead read = ReadJson(text);
  // A positive errorLine marks text that is not JSON at all, and the reason is prefixed with that
  // line.
  if (read.errorLine > 0) {
    Report(error, "第 " + std::to_string(read.errorLine) + " 行：" + read.reason);
    return std::nullopt;
  }
  if (!read.document.is_object()) {
    Report(error, "应为 { … } 括起的一组字段");
    return std::nullopt;
  }
  std::vector<StoredPreset> presets;
  for (const json& entry : ArrayOf(MemberOf(read.document, "saved"))) {
    StoredPreset preset{TextOf(MemberOf(entry, "name")), {}};
    for (const json& option : ArrayOf(MemberOf(entry, "options"))) {
      preset.options.push_back(TextOf(option));
    }
    // The entry's options are read before the name is tested, and a preset whose name text is
    // empty is then dropped rather than reported.
    if (!preset.name.empty()) presets.push_back(std::move(preset));
  }
  return presets;
}

std::string SavedPresetsJson(const std::vector<StoredPreset>& presets) {
  // The layout the file has always had: one value a line, an empty list on two lines.
  std::string text = "{\n    \"saved\": [\n";
  for (std::size_t i = 0; i < presets.size(); ++i) {
    const StoredPreset& preset = presets[i];
    text += "        {\n            \"name\": " + CompactJson(preset.name) +
            ",\n            \"options\": [\n";
    for (std::size_t j = 0; j < preset.options.size(); ++j) {
      text += "                " + CompactJson(preset.options[j]);
      // A comma follows every option but the last. With three options, the first two end in ",\n"
      // and the third in "\n", which keeps the list valid JSON.
      text += j + 1 < preset.options.size() ? ",\n" : "\n";
    }
    text += "            ]\n        }";
    // The same rule separates presets. With none, the loop never runs and only the opening and
    // closing lines of the list are written.
    text += i + 1 < presets.size() ? ",\n" : "\n";
  }
  return text + "    ]\n}\n";
}

}  // namespace tandrel::kinds
