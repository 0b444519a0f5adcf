#include <gtest/gtest.h>

#include <QString>

#include <set>

#include "generation/NumberText.h"
#include "kinds/IndependentCheck.h"
#include "kinds/KindWorksheet.h"
#include "kinds/PresetCatalogue.h"

namespace tandrel::kinds {
namespace {

const Catalogue& BuiltIn() {
  static const CatalogueLoad load = LoadBuiltInCatalogue();
  EXPECT_EQ(load.error, QString());
  return load.catalogue;
}

TEST(BuiltInCatalogue, CoversEveryTermFromGradeOneToFour) {
  const Catalogue& catalogue = BuiltIn();
  for (const char* term : {"一年级上册", "一年级下册", "二年级上册", "二年级下册", "三年级上册",
                           "三年级下册", "四年级上册", "四年级下册"}) {
    SCOPED_TRACE(term);
    int units = 0;
    int revisionSheets = 0;
    for (const Preset& preset : catalogue.presets) {
      if (preset.edition != "人教版" || preset.term != term) continue;
      ++units;
      if (preset.unit == "期末复习") ++revisionSheets;
    }
    EXPECT_GE(units, 3);
    EXPECT_EQ(revisionSheets, 1);
  }
  for (const char* name : {"9加几",
                           "8、7、6加几",
                           "5、4、3、2加几",
                           "十几减9",
                           "十几减8、7、6",
                           "十几减5、4、3、2",
                           "整十数加减整十数",
                           "100以内进位加法",
                           "100以内退位减法",
                           "连加连减",
                           "加减混合",
                           "表内乘法（2~6）",
                           "表内乘法（7、8、9）",
                           "乘加乘减",
                           "用2~6的乘法口诀求商",
                           "用7、8、9的乘法口诀求商",
                           "有余数的除法",
                           "几百几十加减几百几十",
                           "多位数乘一位数",
                           "两位数乘两位数",
                           "除数是一位数的除法",
                           "三位数乘两位数",
                           "除数是两位数的除法（商是两位数）"}) {
    EXPECT_TRUE(std::any_of(catalogue.presets.begin(), catalogue.presets.end(),
                            [name](const Preset& preset) { return preset.name == name; }))
        << name;
  }
  const Preset* nine = catalogue.Find("rj-1a-9-plus");
  ASSERT_NE(nine, nullptr);
  EXPECT_EQ(nine->Title(), "人教版一年级上册 · 20以内的进位加法：9加几");
  // 9 + 2 … 9 + 9 and 2 + 9 … 8 + 9.
  EXPECT_EQ(nine->Space().Count(), 15u);
}

// 1000 exercises of every preset, each checked by the independent reading of its kind, the
// table's result against the independently worked value, and no repeat before the preset's
// exercises are used up.
TEST(BuiltInCatalogue, EveryPresetKeepsEveryRuleOverAThousandExercises) {
  for (const Preset& preset : BuiltIn().presets) {
    SCOPED_TRACE(preset.id);
    const ExerciseSpace space = preset.Space();
    const std::optional<std::uint64_t> count = space.Count();
    ASSERT_TRUE(count.has_value());
    ASSERT_GT(*count, 0u);
    RandomSource random(2024);
    const std::vector<DrawnExercise> drawn = space.Draw(1000, random);
    ASSERT_EQ(drawn.size(), 1000u);
    const std::vector<tandrel::Exercise> filled = FillExercises(drawn, space.Parts(), random);
    ASSERT_EQ(filled.size(), drawn.size());
    std::set<std::vector<std::int64_t>> seen;
    const std::size_t fresh = std::min<std::uint64_t>(1000, *count);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const Exercise& exercise = drawn[i].exercise;
      std::int64_t value = 0;
      std::int64_t remainder = 0;
      ASSERT_TRUE(test_support::Holds(space.Parts()[drawn[i].part], exercise, &value, &remainder))
          << i;
      const std::string expected =
          Digits(value) + (remainder != 0 ? "..." + Digits(remainder) : std::string());
      ASSERT_EQ(PartText(filled[i], kResult), expected) << i;
      // The bracket prints against the first number of the step worked first.
      const int opening = exercise.brackets == Grouping::Last ? kSecondNumber : kFirstNumber;
      ASSERT_EQ(PartText(filled[i], opening).starts_with('('), exercise.brackets != Grouping::None)
          << i;
      for (int n = 0; n < exercise.numberCount; ++n) {
        ASSERT_EQ(filled[i].numbers[static_cast<std::size_t>(n)],
                  ExactNumber::Whole(exercise.numbers[static_cast<std::size_t>(n)]))
            << i;
      }
      const std::vector<std::int64_t> key{exercise.numbers[0],
                                          exercise.numbers[1],
                                          exercise.numbers[2],
                                          static_cast<int>(exercise.signs[0]),
                                          static_cast<int>(exercise.signs[1]),
                                          static_cast<int>(exercise.brackets)};
      if (i < fresh) {
        ASSERT_TRUE(seen.insert(key).second) << "repeat at " << i;
      }
    }
  }
}

CatalogueLoad ParseOnePreset(const std::string& preset) {
  const std::string json = R"({"editions": [{"edition": "人教版", "terms": [{"term": "一年级上册",
      "presets": [)" + preset +
                           "]}]}]}";
  return ParseCatalogue(QByteArray::fromStdString(json));
}

TEST(CatalogueFile, ABrokenEntryIsAnErrorThatNamesIt) {
  const std::string head = R"({"id": "broken", "unit": "单元", "name": "名称", )";
  struct Case {
    const char* name;
    std::string preset;
    const char* problem;
  };
  const std::vector<Case> cases{
      {"unknown_sign",
       head +
           R"("kind": {"signs": [["*"]], "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "运算符号“*”无效"},
      {"numbers_do_not_fit_steps",
       head + R"("kind": {"signs": [["+"]], "numbers": [{"from": 1, "to": 9}]}})",
       "numbers 需要比 signs 多一项"},
      {"range_upside_down",
       head +
           R"("kind": {"signs": [["+"]], "numbers": [{"from": 9, "to": 1}, {"from": 1, "to": 9}]}})",
       "from 大于 to"},
      {"misspelt_rule",
       head +
           R"("kind": {"signs": [["+"]], "carr": {"units": "must"}, "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "未知的字段“carr”"},
      {"unknown_rule_value",
       head +
           R"("kind": {"signs": [["+"]], "carry": {"units": "always"}, "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "units 的值“always”无效"},
      {"remainder_without_division",
       head +
           R"("kind": {"signs": [["×"]], "remainder": "must", "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "余数只能用于两个数的除法"},
      {"number_too_large",
       head +
           R"("kind": {"signs": [["+"]], "numbers": [{"from": 1, "to": 90000000}, {"from": 1, "to": 9}]}})",
       "需要 0 到 1000000 之间的整数"},
      {"unknown_brackets",
       head +
           R"("kind": {"signs": [["+"], ["×"]], "brackets": "middle", "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "brackets 的值“middle”无效，可用：first、last"},
      {"brackets_with_two_numbers",
       head +
           R"("kind": {"signs": [["+"]], "brackets": "first", "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "brackets 只能用于三个数的题"},
      {"no_kind", head + R"("unitless": 1})", "未知的字段“unitless”"},
      {"mix_of_a_missing_preset", head + R"("mix": ["nowhere"]})", "mix 里的“nowhere”不存在"},
      {"missing_name",
       R"({"id": "broken", "unit": "单元", "kind": {"signs": [["+"]], "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "缺少文字字段“name”"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const CatalogueLoad load = ParseOnePreset(row.preset);
    EXPECT_TRUE(load.error.contains(QStringLiteral("题目模板“broken”")))
        << load.error.toStdString();
    EXPECT_TRUE(load.error.contains(QString::fromUtf8(row.problem))) << load.error.toStdString();
    EXPECT_TRUE(load.catalogue.presets.empty());
  }
}

TEST(CatalogueFile, NotJsonAndRepeatedIdsAreErrors) {
  EXPECT_TRUE(ParseCatalogue("{ \"editions\": [")
                  .error.startsWith(QStringLiteral("题目模板文件不是有效的 JSON")));
  const std::string nine =
      R"({"id": "twice", "unit": "u", "name": "n", "kind": {"signs": [["+"]], "numbers": [{"only": [9]}, {"from": 1, "to": 9}]}})";
  EXPECT_TRUE(
      ParseOnePreset(nine + "," + nine).error.contains(QStringLiteral("id 与前面的题目模板重复")));
}

// Another edition is one more block of data.
TEST(CatalogueFile, AnotherEditionNeedsOnlyData) {
  const QByteArray json = R"({"editions": [
    {"edition": "北师大版", "terms": [{"term": "二年级上册", "presets": [
      {"id": "bsd-2a-times-2-5", "unit": "2~5的乘法口诀", "name": "2~5的乘法口诀",
       "parts": [{"signs": [["×"]], "numbers": [{"from": 2, "to": 5}, {"from": 1, "to": 9}]},
                 {"signs": [["×"]], "numbers": [{"from": 1, "to": 9}, {"from": 2, "to": 5}]}]},
      {"id": "bsd-2a-review", "unit": "期末复习", "name": "复习", "mix": ["bsd-2a-times-2-5"]}]}]}]})";
  const CatalogueLoad load = ParseCatalogue(json);
  ASSERT_EQ(load.error, QString());
  const Preset* preset = load.catalogue.Find("bsd-2a-times-2-5");
  ASSERT_NE(preset, nullptr);
  EXPECT_EQ(preset->Title(), "北师大版二年级上册 · 2~5的乘法口诀：2~5的乘法口诀");
  // 4 × 9 + 9 × 4 less the 16 products of two factors from 2 to 5.
  EXPECT_EQ(preset->Space().Count(), 56u);
  EXPECT_EQ(load.catalogue.Find("bsd-2a-review")->Space().Count(), 56u);
}

}  // namespace
}  // namespace tandrel::kinds
