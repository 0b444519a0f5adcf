/*
 * Reads and writes sheet templates: JSON files that hold a whole SheetPlan, its sheet-wide fields
 * and a list of sections. ParseSheetTemplate parses the text, reads the sheet fields with a
 * FieldReader and then each section with its own reader. The presence of "preset" in a section
 * picks either the preset fields or the window-option fields. Each FieldReader keeps only the
 * first problem, prefixed with where it was found, and any problem leaves the caller an empty plan
 * with an error. SheetTemplateJson goes the other way, through OrderedObject, writing fields in
 * the order the readers accept them and numbers as SectionSettings reads them.
 */
#include "sections/SheetTemplate.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "generation/ChoiceTable.h"
#include "generation/Generation.h"
#include "kinds/JsonText.h"
#include "kinds/KindForms.h"
#include "kinds/Utf8Text.h"
#include "sections/SheetGeneration.h"

namespace tandrel::sections {

namespace {

using nlohmann::json;

// The field of a choice; the table's names are literals, so each ends with a NUL.
constexpr const char* Field(Choice choice) { return FieldOf(choice).data(); }

// In the order of AnswerPlacement.
constexpr std::array<const char*, 3> kPlacementWords{"all", "each", "key"};

// The only top-level keys AllowOnly accepts; SheetTemplateJson writes them in this same order,
// with "title" left out when it is empty.
constexpr std::array kSheetFields{"title",
                                  "numbering",
                                  "copies",
                                  "answerPlacement",
                                  Field(Choice::Format),
                                  Field(Choice::Answers),
                                  Field(Choice::RenumberPages),
                                  "sections"};
// Keys a section that names a preset may carry. Here the blank field takes the preset's words
// (kPresetBlankWords), not the window's words::kBlank that kOptionFields uses.
constexpr std::array kPresetFields{"heading",
                                   "preset",
                                   Field(Choice::Count),
                                   Field(Choice::PerRow),
                                   Field(Choice::Vertical),
                                   "form",
                                   Field(Choice::Blank)};

// A preset's form and blank, in the words of the command line.
constexpr auto kPresetFormWords = kinds::WordsOf(kinds::kFormWords);
// Both lists are built from the same tables that ReadPresetChoices indexes with the word's
// position, so a word's index here is also its index into kFormWords or kBlankWords.
constexpr auto kPresetBlankWords = kinds::WordsOf(kinds::kBlankWords);
// Keys of a section built from the window's options. "preset" is absent, so a section carrying it
// is always read against kPresetFields instead.
constexpr std::array kOptionFields{"heading",
                                   Field(Choice::Operations),
                                   Field(Choice::Numbers),
                                   Field(Choice::Mixed),
                                   Field(Choice::AddLimit),
                                   Field(Choice::AddMode),
                                   Field(Choice::SubLimit),
                                   Field(Choice::SubMode),
                                   Field(Choice::MulDigits),
                                   Field(Choice::MulRandom),
                                   "mulRandomDigits",
                                   Field(Choice::DivDigits),
                                   Field(Choice::DivRandom),
                                   "divRandomDigits",
                                   Field(Choice::DivMode),
                                   Field(Choice::Blank),
                                   Field(Choice::Count),
                                   Field(Choice::PerRow),
                                   Field(Choice::Vertical),
                                   Field(Choice::NoRepeat)};

// Puts the separator only between items: {"a", "b"} with ", " gives "a, b", and an empty span
// gives an empty string.
std::string Joined(std::span<const std::string> items, std::string_view separator) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += separator;
    text += items[i];
  }
  return text;
}

// Lists allowed field names or words in error messages, separated by the Chinese enumeration
// comma.
std::string Listed(std::span<const char* const> words) {
  return Joined(std::vector<std::string>(words.begin(), words.end()), "、");
}

std::string Quoted(std::string_view name) { return "“" + std::string(name) + "”"; }

// One line of at most `maxLength` characters, counted as the window's boxes count them.
bool FitsOneLine(std::string_view text, int maxLength) {
  // Any control character (a newline or a tab) fails, whatever the length, so the text stays on
  // one printed line.
  const std::vector<char32_t> points = CodePoints(text);
  return std::none_of(points.begin(), points.end(), IsControl) &&
         BoxLength(text) <= static_cast<std::size_t>(maxLength);
}

// Reads the fields of one JSON object, keeping the first problem met. Every reader returns
// nothing when the field is absent or wrong.
class FieldReader {
 public:
  // `where` is put before every problem, e.g. "第 2 个分组：", and is empty for the sheet-level fields.
  FieldReader(const json& object, std::string where)
      : m_object(ObjectOf(object)), m_where(std::move(where)) {}

  const std::string& Error() const { return m_error; }
  bool Has(const char* name) const { return tandrel::Has(m_object, name); }

  // Every key outside `names` calls Fail, but only the first one found is kept, together with the
  // full list of allowed names.
  void AllowOnly(std::span<const char* const> names) {
    for (const auto& item : m_object.items()) {
      const std::string& key = item.key();
      const bool known =
          std::any_of(names.begin(), names.end(), [&key](const char* name) { return key == name; });
      if (!known) Fail("未知的字段" + Quoted(key) + "，可用：" + Listed(names));
    }
  }

  // An absent field gives nothing and no error, so the caller keeps its default; a present field
  // of the wrong type records a problem.
  std::optional<bool> Boolean(const char* name) {
    const json* value = MemberOf(m_object, name);
    if (!value) return std::nullopt;
    if (value->is_boolean()) return value->get<bool>();
    Fail(Quoted(name) + "应为 true 或 false");
    return std::nullopt;
  }

  // Accepts low and high themselves; an absent field leaves the caller's value unchanged.
  std::optional<int> Integer(const char* name, int low, int high) {
    const json* value = MemberOf(m_object, name);
    if (!value) return std::nullopt;
    return IntegerOf(*value, name, low, high);
  }

  // Both elements are checked even when the first fails, but Fail keeps only the first problem.
  // For example, [2, 9] with a high of 4 reports the second element.
  std::optional<std::pair<int, int>> Pair(const char* name, int low, int high) {
    const json* value = MemberOf(m_object, name);
    if (!value) return std::nullopt;
    if (!value->is_array() || value->size() != 2) {
      Fail(Quoted(name) + "应为两个整数，如 [2, 1]");
      return std::nullopt;
    }
    const std::optional<int> first = IntegerOf((*value)[0], name, low, high);
    const std::optional<int> second = IntegerOf((*value)[1], name, low, high);
    if (!first || !second) return std::nullopt;
    return std::pair{*first, *second};
  }

  std::optional<std::string> Text(const char* name) {
    const json* value = MemberOf(m_object, name);
    if (!value) return std::nullopt;
    if (value->is_string()) return value->get<std::string>();
    Fail(Quoted(name) + "应为文字");
    return std::nullopt;
  }

  // Returns the matched word's index, which callers cast to an enum, so each word list must follow
  // its enum's order. For example, "each" in kPlacementWords gives 1, which is
  // AnswerPlacement::AfterEachCopy.
  template <std::size_t N>
  std::optional<int> Word(const char* name, const std::array<const char*, N>& words) {
    const std::optional<std::string> text = Text(name);
    if (!text) return std::nullopt;
    for (std::size_t i = 0; i < N; ++i) {
      if (*text == words[i]) return static_cast<int>(i);
    }
    Fail(Quoted(name) + "的值" + Quoted(*text) + "无效，可用：" + Listed(words));
    return std::nullopt;
  }

  // Each known word ticks its slot by its position in words::kOperations, and the loop stops at
  // the first unknown word. The count check then refuses an unknown word, a duplicate (["add",
  // "add"] ticks 1 of 2), an empty list or a non-array.
  std::optional<std::array<bool, 4>> Operations(const char* name) {
    const json* value = MemberOf(m_object, name);
    if (!value) return std::nullopt;
    std::array<bool, 4> ticked{};
    for (const json& word : ArrayOf(value)) {
      const std::string text = TextOf(word);
      const auto found = std::find_if(words::kOperations.begin(), words::kOperations.end(),
                                      [&text](const char* known) { return text == known; });
      if (found == words::kOperations.end()) break;
      ticked[static_cast<std::size_t>(found - words::kOperations.begin())] = true;
    }
    const auto count = static_cast<std::size_t>(std::count(ticked.begin(), ticked.end(), true));
    if (!value->is_array() || count == 0 || count != value->size()) {
      Fail(Quoted(name) + "应为运算的列表，取自 " + Listed(words::kOperations) +
           "，如 [\"add\", \"sub\"]");
      return std::nullopt;
    }
    return ticked;
  }

  // Keeps the first problem only, so readers can go on reading after a failure without overwriting
  // the message the user should see.
  void Fail(const std::string& problem) {
    if (m_error.empty()) m_error = m_where + problem;
  }

 private:
  // The range is tested before the int cast, so a huge value never reaches the cast. The last test
  // refuses fractions: 2.5 fails, while 3.0 is accepted as 3.
  std::optional<int> IntegerOf(const json& value, const char* name, int low, int high) {
    const double number = NumberOf(&value, 0);
    if (value.is_number() && number >= low && number <= high &&
        number == static_cast<int>(number)) {
      return static_cast<int>(number);
    }
    Fail(Quoted(name) + "应为 " + std::to_string(low) + " 到 " + std::to_string(high) + " 的整数");
    return std::nullopt;
  }

  const json& m_object;
  std::string m_where;
  std::string m_error;
};

// Values read from a template are stored as the box text the window would hold, so a section runs
// through the same parsing as typed input.
std::string BoxText(int value) { return std::to_string(value); }

// Shared by option sections and preset sections, which both take count, per-row and vertical from
// WindowChoices.
void ReadLayout(FieldReader& reader, WindowChoices& choices) {
  if (const auto count = reader.Integer(Field(Choice::Count), kLowestBoxValue, kCountBox.highest))
    choices.countText = BoxText(*count);
  if (const auto perRow =
          reader.Integer(Field(Choice::PerRow), kLowestBoxValue, kPerRowBox.highest)) {
    choices.perRowText = BoxText(*perRow);
  }
  if (const auto vertical = reader.Boolean(Field(Choice::Vertical))) choices.vertical = *vertical;
}

// The word's index selects the pair in kFormWords or kBlankWords, and its second member becomes
// the override.
void ReadPresetChoices(FieldReader& reader, kinds::PresetOverrides& overrides) {
  if (const auto form = reader.Word("form", kPresetFormWords)) {
    overrides.form = kinds::kFormWords[static_cast<std::size_t>(*form)].second;
  }
  if (const auto blank = reader.Word(Field(Choice::Blank), kPresetBlankWords)) {
    overrides.blank = kinds::kBlankWords[static_cast<std::size_t>(*blank)].second;
  }
}

// Absent fields keep the defaults of WindowChoices, so a template may list only what differs.
void ReadOptions(FieldReader& reader, WindowChoices& choices) {
  if (const auto ops = reader.Operations(Field(Choice::Operations))) {
    choices.add = (*ops)[0];
    choices.subtract = (*ops)[1];
    choices.multiply = (*ops)[2];
    choices.divide = (*ops)[3];
  }
  if (const auto numbers = reader.Integer(Field(Choice::Numbers), 2, 3))
    choices.operands = OperandsOf(*numbers);
  if (const auto mixed = reader.Boolean(Field(Choice::Mixed))) choices.mixed = *mixed;
  // Checked after both "numbers" and "mixed" are read, so "mixed": true with "numbers": 2 fails.
  // If "numbers" is absent, the default operands decide.
  if (choices.mixed && choices.operands == Operands::Two) reader.Fail("“mixed”要有三个数");
  if (const auto limit =
          reader.Integer(Field(Choice::AddLimit), kLowestBoxValue, kAddLimitBox.highest))
    choices.addLimitText = BoxText(*limit);
  if (const auto mode = reader.Word(Field(Choice::AddMode), words::kCarry))
    choices.carry = static_cast<CarryMode>(*mode);
  if (const auto limit =
          reader.Integer(Field(Choice::SubLimit), kLowestBoxValue, kSubLimitBox.highest))
    choices.subLimitText = BoxText(*limit);
  if (const auto mode = reader.Word(Field(Choice::SubMode), words::kBorrow))
    choices.borrow = static_cast<BorrowMode>(*mode);
  if (const auto digits = reader.Pair(Field(Choice::MulDigits), 1, kMaxDigits)) {
    choices.mul.first = BoxText(digits->first);
    choices.mul.second = BoxText(digits->second);
  }
  if (const auto random = reader.Boolean(Field(Choice::MulRandom))) choices.mul.random = *random;
  if (const auto digits = reader.Integer("mulRandomDigits", 1, kMaxDigits)) {
    choices.mul.randomDigits = *digits;
  }
  // [1, 2] is refused, but the digits are still stored; the recorded error later discards the
  // whole section.
  if (const auto digits = reader.Pair(Field(Choice::DivDigits), 1, kMaxDigits)) {
    if (digits->first < digits->second) reader.Fail("“divDigits”的被除数位数不能少于除数位数");
    choices.div.first = BoxText(digits->first);
    choices.div.second = BoxText(digits->second);
  }
  if (const auto random = reader.Boolean(Field(Choice::DivRandom))) choices.div.random = *random;
  if (const auto digits = reader.Integer("divRandomDigits", 1, kMaxDigits)) {
    choices.div.randomDigits = *digits;
  }
  if (const auto mode = reader.Word(Field(Choice::DivMode), words::kDivision))
    choices.division = static_cast<DivisionMode>(*mode);
  // Uses the window's blank words, which differ from the preset words read for the same key in
  // ReadPresetChoices.
  if (const auto blank = reader.Word(Field(Choice::Blank), words::kBlank))
    choices.blank = static_cast<BlankMode>(*blank);
  if (const auto noRepeat = reader.Boolean(Field(Choice::NoRepeat))) choices.noRepeat = *noRepeat;
  ReadLayout(reader, choices);
}

// The heading is stored even when it fails the line check; the error recorded then makes
// ReadSection return nothing.
void ReadHeading(FieldReader& reader, SectionPlan& section, const UnwritableCharacter& unwritable) {
  const std::optional<std::string> heading = reader.Text("heading");
  if (!heading) return;
  if (const std::optional<std::string> problem =
          LineProblem(*heading, kMaxHeadingLength, unwritable)) {
    reader.Fail("“heading”" + *problem);
  }
  section.heading = *heading;
}

// The preset id is looked up only while no earlier problem is recorded, so an unknown-field
// message is not replaced. With a null catalogue, every id counts as unknown.
void ReadPresetSection(FieldReader& reader, SectionPlan& section,
                       const kinds::Catalogue* catalogue) {
  reader.AllowOnly(kPresetFields);
  const std::string id = reader.Text("preset").value_or(std::string());
  if (reader.Error().empty() && !(catalogue && catalogue->Find(id))) {
    reader.Fail("未知的题目模板" + Quoted(id) +
                "（tandrel generate --list-presets 列出所有题目模板）");
  }
  section.presetId = id;
  ReadLayout(reader, section.choices);
  ReadPresetChoices(reader, section.overrides);
  // Parsed as (no error && catalogue) ? Find : nullptr. The form check runs only for a known
  // preset read without problems, on its parts with the template's overrides applied.
  if (const kinds::Preset* preset =
          reader.Error().empty() && catalogue ? catalogue->Find(section.presetId) : nullptr) {
    if (const auto problem =
            kinds::FormProblem(kinds::Overridden(preset->parts, section.overrides))) {
      reader.Fail("题目模板" + Quoted(id) + "不能这样出题：" + *problem);
    }
  }
}

// Numbers sections from 1 in messages. A non-object value fails first, and the readers that follow
// cannot replace that message.
std::optional<SectionPlan> ReadSection(const json& value, std::size_t index,
                                       const kinds::Catalogue* catalogue,
                                       const UnwritableCharacter& unwritable, std::string& error) {
  FieldReader reader(value, "第 " + std::to_string(index + 1) + " 个分组：");
  if (!value.is_object()) reader.Fail("应为 { … } 括起的一组字段");
  SectionPlan section;
  ReadHeading(reader, section, unwritable);
  if (reader.Has("preset")) {
    ReadPresetSection(reader, section, catalogue);
  } else {
    reader.AllowOnly(kOptionFields);
    ReadOptions(reader, section.choices);
  }
  // `error` is always written: it is empty on success and holds the first problem otherwise.
  error = reader.Error();
  if (!error.empty()) return std::nullopt;
  return section;
}

// "numbering" index 0 is Continuous, and any other matched index is PerSection.
void ReadSheetFields(FieldReader& reader, SheetPlan& plan, const UnwritableCharacter& unwritable) {
  reader.AllowOnly(kSheetFields);
  if (const auto title = reader.Text("title")) {
    if (const std::optional<std::string> problem = TitleProblem(*title, unwritable)) {
      reader.Fail("“title”" + *problem);
    }
    plan.title = *title;
  }
  if (const auto numbering = reader.Word("numbering", words::kNumbering)) {
    plan.numbering = *numbering == 0 ? Numbering::Continuous : Numbering::PerSection;
  }
  if (const auto copies = reader.Integer("copies", 1, kMaxCopies)) plan.copies = *copies;
  if (const auto placement = reader.Word("answerPlacement", kPlacementWords)) {
    plan.answerPlacement = static_cast<AnswerPlacement>(*placement);
  }
  if (const auto format = reader.Word(Field(Choice::Format), words::kFormat)) {
    plan.exportKind = static_cast<ExportKind>(*format);
  }
  if (const auto answers = reader.Boolean(Field(Choice::Answers))) plan.answers = *answers;
  if (const auto renumber = reader.Boolean(Field(Choice::RenumberPages)))
    plan.renumberPerPage = *renumber;
}

// A template is written by hand, its fields in the order a reader looks for them (a JSON
// library would sort them by name): one field a line, lists on the line of their field.
class OrderedObject {
 public:
  // Each value is written as compact JSON text, so strings are quoted and escaped by the library.
  void Add(const char* name, const json& value) { AddText(name, CompactJson(value)); }
  void AddList(const char* name, const json& values) {
    std::vector<std::string> items;
    for (const json& value : values) items.push_back(CompactJson(value));
    AddText(name, '[' + Joined(items, ", ") + ']');
  }
  void AddText(const char* name, std::string text) {
    m_fields.push_back('"' + std::string(name) + "\": " + std::move(text));
  }
  // Fields go at indent + 2 and the closing brace at indent. Text(4) puts a section's fields at
  // column 6 and its brace at column 4, matching the "    " that SheetTemplateJson puts before
  // each section.
  std::string Text(int indent) const {
    const std::string inner(static_cast<std::size_t>(indent) + 2, ' ');
    return "{\n" + inner + Joined(m_fields, ",\n" + inner) + '\n' +
           std::string(static_cast<std::size_t>(indent), ' ') + '}';
  }

 private:
  std::vector<std::string> m_fields;
};

// Digit boxes have no fallback; an empty or unreadable one is written as 1.
int DigitBox(const std::string& text) { return std::clamp(ReadDigitCount(text), 1, kMaxDigits); }

// The index is clamped to the list, so a value past the end writes the last word instead of
// reading beyond the array. For example, index 5 into the three placement words gives "key".
const char* WordOf(std::span<const char* const> words, int index) {
  const int last = static_cast<int>(words.size()) - 1;
  return words[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

// Numbers come from `settings`, as Start reads the boxes, while words and ticks come from the raw
// choices. An unset blank is written as the Calculation word.
void AddOptions(OrderedObject& object, const WindowChoices& choices,
                const WorksheetSettings& settings) {
  json ops = json::array();
  const std::array ticked{choices.add, choices.subtract, choices.multiply, choices.divide};
  for (std::size_t i = 0; i < ticked.size(); ++i) {
    if (ticked[i]) ops.push_back(words::kOperations[i]);
  }
  object.AddList(Field(Choice::Operations), ops);
  object.Add(Field(Choice::Numbers), settings.operandCount);
  object.Add(Field(Choice::Mixed), settings.mixed);
  object.Add(Field(Choice::AddLimit), settings.addLimit);
  object.Add(Field(Choice::AddMode), WordOf(words::kCarry, static_cast<int>(choices.carry)));
  object.Add(Field(Choice::SubLimit), settings.subLimit);
  object.Add(Field(Choice::SubMode), WordOf(words::kBorrow, static_cast<int>(choices.borrow)));
  object.AddList(Field(Choice::MulDigits),
                 json::array({DigitBox(choices.mul.first), DigitBox(choices.mul.second)}));
  object.Add(Field(Choice::MulRandom), choices.mul.random);
  object.Add("mulRandomDigits", std::clamp(choices.mul.randomDigits, 1, kMaxDigits));
  object.AddList(Field(Choice::DivDigits),
                 json::array({DigitBox(choices.div.first), DigitBox(choices.div.second)}));
  object.Add(Field(Choice::DivRandom), choices.div.random);
  object.Add("divRandomDigits", std::clamp(choices.div.randomDigits, 1, kMaxDigits));
  object.Add(Field(Choice::DivMode), WordOf(words::kDivision, static_cast<int>(choices.division)));
  object.Add(
      Field(Choice::Blank),
      WordOf(words::kBlank, static_cast<int>(choices.blank.value_or(BlankMode::Calculation))));
  object.Add(Field(Choice::NoRepeat), choices.noRepeat);
}

// Count, per-row and vertical come from SectionSettings for both kinds of section. A preset
// section writes "form" and "blank" only when it overrides them, using the same word tables
// ParseSheetTemplate reads.
std::string SectionText(const SectionPlan& section) {
  const WorksheetSettings settings = SectionSettings(section);
  OrderedObject object;
  object.Add("heading", section.heading);
  if (!section.presetId.empty()) {
    object.Add("preset", section.presetId);
  } else {
    AddOptions(object, section.choices, settings);
  }
  object.Add(Field(Choice::Count), settings.problemCount);
  object.Add(Field(Choice::PerRow), settings.perRow);
  object.Add(Field(Choice::Vertical), settings.vertical);
  const kinds::PresetOverrides& overrides = section.overrides;
  if (!section.presetId.empty() && overrides.form) {
    object.Add("form", kPresetFormWords[*kinds::WordIndexOf(kinds::kFormWords, *overrides.form)]);
  }
  if (!section.presetId.empty() && overrides.blank) {
    object.Add(Field(Choice::Blank),
               kPresetBlankWords[*kinds::WordIndexOf(kinds::kBlankWords, *overrides.blank)]);
  }
  return object.Text(4);
}

}  // namespace

// The line check runs first. The character check runs only when `unwritable` is set and returns
// the first character it reports.
std::optional<std::string> LineProblem(const std::string& text, int maxLength,
                                       const UnwritableCharacter& unwritable) {
  if (!FitsOneLine(text, maxLength)) {
    return "应为一行文字，至多 " + std::to_string(maxLength) + " 个字";
  }
  if (const std::optional<std::string> outside = unwritable ? unwritable(text) : std::nullopt) {
    return Quoted(text) + "中的" + Quoted(*outside) + "不能写进文本文件（GBK 编码里没有这个字）";
  }
  return std::nullopt;
}

// Same rules as a heading, with the shorter limit kMaxTitleLength.
std::optional<std::string> TitleProblem(const std::string& title,
                                        const UnwritableCharacter& unwritable) {
  return LineProblem(title, kMaxTitleLength, unwritable);
}

// JSON syntax errors carry the parser's line number. Sheet fields are read before any section, so
// a sheet-level problem is reported first.
TemplateLoad ParseSheetTemplate(std::string_view text, const kinds::Catalogue* catalogue,
                                const UnwritableCharacter& unwritable) {
  TemplateLoad load;
  const JsonRead read = ReadJson(text);
  if (read.errorLine > 0) {
    load.error = "第 " + std::to_string(read.errorLine) + " 行不是有效的 JSON：" + read.reason;
    return load;
  }
  if (!read.document.is_object()) {
    load.error = "应为 { … } 括起的一组字段";
    return load;
  }
  FieldReader reader(read.document, std::string());
  ReadSheetFields(reader, load.plan, unwritable);
  const json& sections = ArrayOf(MemberOf(read.document, "sections"));
  // The list from "sections" must hold at least one entry; an empty one is recorded through the
  // same reader, so an earlier sheet-level problem still wins.
  if (sections.empty()) reader.Fail("“sections”应列出至少一个分组");
  if (!reader.Error().empty()) {
    load.error = reader.Error();
    return load;
  }
  // Counted before the sections are read, however many a file lists.
  if (sections.size() > static_cast<std::size_t>(kMaxSections)) {
    load.error = "“sections”最多列出 " + std::to_string(kMaxSections) + " 个分组，这里有 " +
                 std::to_string(sections.size()) + " 个";
    return load;
  }
  // The first failing section stops reading. Its message is already in load.error through
  // ReadSection, and the partly built plan is cleared.
  for (std::size_t i = 0; i < sections.size(); ++i) {
    std::optional<SectionPlan> section =
        ReadSection(sections[i], i, catalogue, unwritable, load.error);
    if (!section) {
      load.plan = {};
      return load;
    }
    load.plan.sections.push_back(std::move(*section));
  }
  // A total exercise count over kMaxSheetExercises is caught only after every section is read,
  // since it sums the count boxes of all sections.
  if (std::optional<std::string> tooLarge = SheetSizeProblem(load.plan)) {
    load.error = std::move(*tooLarge);
    load.plan = {};
  }
  return load;
}

// Writes the plan in the field order the reader accepts, ending with a newline. Sections sit
// inside the list indented by four spaces, and the list's bracket is at two.
std::string SheetTemplateJson(const SheetPlan& plan) {
  OrderedObject object;
  // A sheet without a title keeps the template it always had.
  if (!plan.title.empty()) object.Add("title", plan.title);
  object.Add("numbering",
             WordOf(words::kNumbering, plan.numbering == Numbering::Continuous ? 0 : 1));
  object.Add("copies", plan.copies);
  object.Add("answerPlacement", WordOf(kPlacementWords, static_cast<int>(plan.answerPlacement)));
  object.Add(Field(Choice::Format), WordOf(words::kFormat, static_cast<int>(plan.exportKind)));
  object.Add(Field(Choice::Answers), plan.answers);
  object.Add(Field(Choice::RenumberPages), plan.renumberPerPage);
  std::vector<std::string> sections;
  for (const SectionPlan& section : plan.sections) sections.push_back(SectionText(section));
  object.AddText("sections", "[\n    " + Joined(sections, ",\n    ") + "\n  ]");
  return object.Text(0) + '\n';
}

}  // namespace tandrel::sections
