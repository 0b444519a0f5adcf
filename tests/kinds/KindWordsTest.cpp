/*
 * Tests how a kind's rules are put into the words the window shows. The first test takes presets
 * from a small catalogue and applies a blank place and, in some cases, a practice form. The second
 * builds two-number kinds by hand to cover each carry and borrow setting. WithBlank is always
 * applied before WithForm, and RulesInWords is given the resulting parts.
 */
#include <gtest/gtest.h>

#include "kinds/KindForms.h"
#include "kinds/KindWords.h"
#include "kinds/PresetCatalogue.h"

namespace tandrel::kinds {
namespace {

// A few presets as the catalogue writes them; the built-in ones change as units are refined.
const Catalogue& Presets() {
  // Parsed once and kept for the whole run. Its error check counts only in the first test that
  // asks for the presets.
  static const CatalogueLoad load = ParseCatalogue(R"({"editions": [{"edition": "人教版",
    "terms": [{"term": "一年级上册", "presets": [
      {"id": "nine-plus", "unit": "20以内的进位加法", "name": "9加几", "parts": [
        {"signs": [["+"]], "numbers": [{"only": [9]}, {"from": 2, "to": 9}], "carry": {"units": "must"}},
        {"signs": [["+"]], "numbers": [{"from": 2, "to": 9}, {"only": [9]}], "carry": {"units": "must"}}]},
      {"id": "tens", "unit": "100以内数的认识", "name": "整十数加减整十数",
       "kind": {"signs": [["+", "-"]], "numbers": [{"from": 10, "to": 90, "multipleOf": 10},
                {"from": 10, "to": 90, "multipleOf": 10}], "result": {"from": 0, "to": 100}}},
      {"id": "hundreds-tens", "unit": "万以内的加法和减法（一）", "name": "几百几十加减几百几十",
       "kind": {"signs": [["+", "-"]], "numbers": [
         {"from": 110, "to": 990, "multipleOf": 10, "notMultipleOf": 100},
         {"from": 110, "to": 990, "multipleOf": 10, "notMultipleOf": 100}],
         "result": {"from": 10, "to": 1000}}},
      {"id": "chain", "unit": "6~10的认识和加减法", "name": "连加连减",
       "kind": {"signs": [["+", "-"], ["+", "-"]], "pairing": "same",
         "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}, {"from": 1, "to": 9}],
         "intermediate": {"from": 0, "to": 10}, "result": {"from": 0, "to": 10}}},
      {"id": "remainder", "unit": "有余数的除法", "name": "有余数的除法",
       "kind": {"signs": [["÷"]], "numbers": [{"from": 3, "to": 89}, {"from": 2, "to": 9}],
         "quotient": {"from": 1, "to": 9}, "remainder": "must"}},
      {"id": "tens-quotient", "unit": "除数是一位数的除法", "name": "口算除法",
       "kind": {"signs": [["÷"]], "numbers": [{"from": 20, "to": 810, "multipleOf": 10},
         {"from": 2, "to": 9}], "quotient": {"from": 20, "to": 90, "multipleOf": 10}}},
      {"id": "bracket", "unit": "混合运算", "name": "有小括号的混合运算",
       "kind": {"signs": [["+", "-"], ["×"]], "brackets": "first",
         "numbers": [{"from": 10, "to": 50}, {"from": 1, "to": 9}, {"from": 2, "to": 9}],
         "result": {"from": 0, "to": 100}}},
      {"id": "times-plus", "unit": "表内乘法（二）", "name": "乘加乘减",
       "kind": {"signs": [["×"], ["+", "-"]], "noTrivialFactors": true,
         "numbers": [{"from": 2, "to": 9}, {"from": 2, "to": 9}, {"from": 1, "to": 20}],
         "result": {"from": 0, "to": 100}}}]}]}]})");
  EXPECT_EQ(load.error, "");
  return load.catalogue;
}

// The rules of a few presets as the window's "类型" frame shows them, and the same rules with
// the teacher's form and blank.
TEST(RulesInWords, SayEachRuleOfAPreset) {
  struct Case {
    const char* id;
    std::optional<PracticeForm> form;
    BlankPlace blank;
    const char* words;
  };
  // A preset with two parts gives two lines joined by a newline. When no form is given the words
  // end in 口算, and a blank other than the result adds where the blank sits.
  const std::vector<Case> cases{
      {"nine-plus", std::nullopt, BlankPlace::Result,
       "两个数：9；2~9；进位加法；口算\n两个数：2~9；9；进位加法；口算"},
      {"tens", std::nullopt, BlankPlace::Result,
       "两个数：10~90的整十数；10~90的整十数；加法、减法；得数0~100；口算"},
      {"chain", std::nullopt, BlankPlace::Second,
       "三个数：1~9；1~9；1~9；加法、减法（两步同号）；第一步得数0~10；得数0~10；口算；"
       "空在第二个数"},
      {"hundreds-tens", std::nullopt, BlankPlace::Result,
       "两个数：110~990的整十数（不含整百数）；110~990的整十数（不含整百数）；加法、减法；"
       "得数10~1000；口算"},
      {"remainder", PracticeForm::Written, BlankPlace::Result,
       "两个数：3~89；2~9；有余数的除法；商1~9；竖式计算"},
      {"tens-quotient", std::nullopt, BlankPlace::Result,
       "两个数：20~810的整十数；2~9；除法；商20~90的整十数；口算"},
      {"bracket", PracticeForm::StepLines, BlankPlace::Result,
       "三个数：10~50；1~9；2~9；加法、减法、乘法，小括号在前一步；得数0~100；脱式计算"},
      {"times-plus", PracticeForm::StepLines, BlankPlace::Result,
       "三个数：2~9；2~9；1~20；乘法、加法、减法；得数0~100；不用0和1乘除；脱式计算"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.id);
    const Preset* preset = Presets().Find(row.id);
    ASSERT_NE(preset, nullptr);
    // WithBlank returns new parts rather than changing the preset, so later cases see the
    // catalogue unchanged.
    std::vector<ExerciseKind> parts = WithBlank(preset->parts, row.blank);
    if (row.form) parts = WithForm(parts, *row.form);
    EXPECT_EQ(RulesInWords(parts), row.words);
  }
}

TEST(RulesInWords, SayCarryingAndBorrowingByColumns) {
  struct Case {
    const char* name;
    Regrouping carry;
    Regrouping borrow;
    const char* words;
  };
  // The all-column carry with a units borrow is called plain carrying and borrowing. A borrow left
  // at its default adds nothing to the subtraction word, as the units_alone case shows.
  const std::vector<Case> cases{
      {"none_anywhere",
       {UnitsRule::Any, ColumnsRule::None},
       {UnitsRule::Any, ColumnsRule::None},
       "不进位加法、不退位减法"},
      {"every_column",
       {UnitsRule::Any, ColumnsRule::All},
       {UnitsRule::Must, ColumnsRule::Any},
       "进位加法、退位减法"},
      {"units_alone", {UnitsRule::None, ColumnsRule::Any}, {}, "个位不进位加法、减法"},
      {"one_column",
       {UnitsRule::Any, ColumnsRule::One},
       {UnitsRule::Any, ColumnsRule::One},
       "一次进位加法、一次退位减法"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    ExerciseKind kind;
    kind.steps = {{Operation::Add, Operation::Subtract}};
    // Range 10~99, every number allowed (multiple of 1), and no `only` list.
    const NumberChoice twoDigits{{10, 99}, 1, {}};
    kind.numbers = {twoDigits, twoDigits};
    kind.carry = row.carry;
    kind.borrow = row.borrow;
    // Each row's words sit between the fixed two-number description and the default form's word.
    EXPECT_EQ(RulesInWords(kind), std::string("两个数：10~99；10~99；") + row.words + "；口算");
  }
}

}  // namespace
}  // namespace tandrel::kinds
