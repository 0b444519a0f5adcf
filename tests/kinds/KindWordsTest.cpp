#include <gtest/gtest.h>

#include "kinds/KindForms.h"
#include "kinds/KindWords.h"
#include "kinds/PresetCatalogue.h"

namespace tandrel::kinds {
namespace {

const Catalogue& BuiltIn() {
  static const CatalogueLoad load = LoadBuiltInCatalogue();
  EXPECT_EQ(load.error, QString());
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
  const std::vector<Case> cases{
      {"rj-1a-9-plus", std::nullopt, BlankPlace::Result,
       "两个数：9；2~9；进位加法；口算\n两个数：2~9；9；进位加法；口算"},
      {"rj-1b-tens", std::nullopt, BlankPlace::Result,
       "两个数：10~90的整十数；10~90的整十数；加法、减法；得数0~100；口算"},
      {"rj-1a-chain-10", std::nullopt, BlankPlace::Second,
       "三个数：1~9；1~9；1~9；加法、减法（两步同号）；第一步得数0~10；得数0~10；口算；"
       "空在第二个数"},
      {"rj-2b-remainder", PracticeForm::Written, BlankPlace::Result,
       "两个数：3~89；2~9；有余数的除法；商1~9；竖式计算"},
      {"rj-2a-times-plus", PracticeForm::StepLines, BlankPlace::Result,
       "三个数：2~9；2~9；1~20；乘法、加法、减法；得数0~100；不用0和1乘除；脱式计算"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.id);
    const Preset* preset = BuiltIn().Find(row.id);
    ASSERT_NE(preset, nullptr);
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
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    ExerciseKind kind;
    kind.steps = {{Operation::Add, Operation::Subtract}};
    const NumberChoice twoDigits{{10, 99}, 1, {}};
    kind.numbers = {twoDigits, twoDigits};
    kind.carry = row.carry;
    kind.borrow = row.borrow;
    EXPECT_EQ(RulesInWords(kind), std::string("两个数：10~99；10~99；") + row.words + "；口算");
  }
}

}  // namespace
}  // namespace tandrel::kinds
