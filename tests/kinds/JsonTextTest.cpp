/*
 * Tests the JSON reader's error reports, its handling of keys, the saved-presets file format and
 * the rules for a preset's name. Each table-driven test runs its cases under SCOPED_TRACE, so a
 * failure names the case it came from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kinds/JsonText.h"
#include "kinds/PresetCatalogue.h"
#include "kinds/SavedPresets.h"

namespace tandrel {
namespace {

// Hand-written files go wrong in these ways; each reason names what to look for and the line
// where reading stopped.
TEST(JsonText, SaysOnWhichLineAndWhyATextIsNoJson) {
  struct Case {
    const char* name;
    std::string text;
    // The reason is empty when the text reads as JSON.
    int line;  // 0: read
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"an object", R"({"a": [1, "x", true, null]})", 0, ""},
      {"a byte order mark", "\xEF\xBB\xBF{}", 0, ""},
      {"no comma between fields", "{\n  \"copies\": 2\n  \"sections\": []\n}", 3,
       "对象缺少右花括号 }"},
      {"an object cut off", "{\"saved\": [\n  {\"name\": \"a\"\n", 3, "对象缺少右花括号 }"},
      {"a list cut off", "{\"a\": [1,\n2", 2, "文件在一个数的中间结束"},
      {"a list cut off after a string", "[\"a\",\n\"b\"\n", 3, "列表缺少右方括号 ]"},
      {"no comma between values", "[1 2]", 1, "两个值之间缺少逗号 ,"},
      {"no colon", R"({"a" 1})", 1, "字段名后缺少冒号 :"},
      {"a misspelt word", R"({"a": tru})", 1, "这里的值无法识别"},
      {"a plus sign", R"({"a": +1})", 1, "数的写法有误"},
      {"a number too large for a double", R"({"a": 1e400})", 1, "数的写法有误"},
      {"a number without digits after the point", R"({"a": 1.})", 1, "数的写法有误"},
      {"an unterminated string", "{\"a\":\n\"x", 2, "字符串缺少结尾的引号 \""},
      {"a line break in a string", "{\"a\": \"one\ntwo\"}", 1, "字符串缺少结尾的引号 \""},
      {"an unknown escape", R"({"a": "\q"})", 1, "字符串中有无效的转义符 \\"},
      {"a lone surrogate", R"({"a": "\ud800"})", 1, "字符串中有无效的转义符 \\"},
      {"GBK bytes", "{\"a\": \"\xBF\xDA\xCB\xE3\"}", 1, "字符串不是有效的 UTF-8 文字"},
      {"a second document", "{}\n[]", 2, "结尾之后还有多余的内容"},
      {"nothing", "\n\n", 3, "这里的值无法识别"},
      {"a lone value", "\n\"x\"", 2, "这里的值无法识别"},
      {"1024 brackets", std::string(1024, '[') + std::string(1024, ']'), 0, ""},
      {"1025 brackets", std::string(1025, '[') + std::string(1025, ']'), 1, "括号嵌套太深"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const JsonRead read = ReadJson(c.text);
    EXPECT_EQ(read.errorLine, c.line);
    EXPECT_EQ(read.reason, c.reason);
  }
}

TEST(JsonText, KeysComeSortedAndARepeatedKeyKeepsItsLastValue) {
  // "a" appears twice; the later value, 3, is the one kept.
  const JsonRead read = ReadJson(R"({"b": 1, "a": 2, "a": 3})");
  ASSERT_EQ(read.errorLine, 0);
  std::vector<std::string> keys;
  // Keys come out in sorted order, not in the order they were written.
  for (const auto& [key, value] : read.document.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(NumberOf(MemberOf(read.document, "a"), 0), 3);
}

// The saved-presets file as the program has always written it, built by hand.
TEST(SavedPresets, WritesTheFileLaidOutAsBeforeAndReadsItBack) {
  // The first preset covers each kind of escape: a tab, a quote, a slash, a backslash, a newline,
  // a control byte and DEL.
  const std::vector<kinds::StoredPreset> presets = {
      {"乘法\t\"/\\", {"--preset", "a\nb", "\x01\x7f"}},
      {"空", {}},
  };
  const std::string expected =
      "{\n"
      "    \"saved\": [\n"
      "        {\n"
      "            \"name\": \"乘法\\t\\\"/\\\\\",\n"
      "            \"options\": [\n"
      "                \"--preset\",\n"
      "                \"a\\nb\",\n"
      "                \"\\u0001\x7f\"\n"
      "            ]\n"
      "        },\n"
      "        {\n"
      "            \"name\": \"空\",\n"
      "            \"options\": [\n"
      "            ]\n"
      "        }\n"
      "    ]\n"
      "}\n";
  EXPECT_EQ(kinds::SavedPresetsJson(presets), expected);
  EXPECT_EQ(kinds::SavedPresetsJson({}), "{\n    \"saved\": [\n    ]\n}\n");

  std::string error;
  // Reading the written file back must return the same names and options.
  const auto read = kinds::ParseSavedPresets(expected, &error);
  ASSERT_TRUE(read) << error;
  ASSERT_EQ(read->size(), 2u);
  EXPECT_EQ((*read)[0].name, presets[0].name);
  EXPECT_EQ((*read)[0].options, presets[0].options);
  EXPECT_TRUE((*read)[1].options.empty());
  EXPECT_FALSE(kinds::ParseSavedPresets("{\"saved\": [\n  {\"name\": \"a\"\n", &error));
  // The parse error carries the line number in front of the reason from ReadJson.
  EXPECT_EQ(error, "第 3 行：对象缺少右花括号 }");
}

TEST(SavedPresets, ANameIsOneShortLineThatHidesNoBuiltInPreset) {
  // A one-preset catalogue, so that its id "rj-nine" is taken as a built-in name.
  const kinds::CatalogueLoad builtIn = kinds::ParseCatalogue(
      R"({"editions": [{"edition": "人教版", "terms": [{"term": "一年级上册", "presets": [
        {"id": "rj-nine", "unit": "u", "name": "n",
         "kind": {"signs": [["+"]], "numbers": [{"only": [9]}, {"from": 1, "to": 9}]}}]}]}]})");
  ASSERT_EQ(builtIn.error, "");
  struct Case {
    std::string name;
    const char* problem;  // empty: a good name
  };
  // Forty letters are allowed and forty-one are not. One supplementary-plane character with 39
  // letters is also too long. Spaces, including the ideographic space, count as empty. Tabs and
  // the line separator are control characters, and a name equal to a built-in id is refused.
  const std::vector<Case> cases = {
      {"两位数乘法", ""},
      {std::string(40, 'x'), ""},
      {std::string(41, 'x'), "题目模板的名称太长：最多 40 个字"},
      {"𠮷" + std::string(39, 'x'), "题目模板的名称太长：最多 40 个字"},
      {"", "题目模板的名称不能为空"},
      {" \u3000\t", "题目模板的名称不能为空"},
      {"a\tb", "题目模板的名称里不能有换行符、制表符等控制字符"},
      {"a\u2028b", "题目模板的名称里不能有换行符、制表符等控制字符"},
      {"rj-nine", "“rj-nine”是内置题目模板的代号，请换一个名称"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No problem found comes back as an empty optional, which value_or turns into the empty string
    // the good cases expect.
    EXPECT_EQ(kinds::PresetNameProblem(c.name, &builtIn.catalogue).value_or(""), c.problem);
  }
}

}  // namespace
}  // namespace tandrel
