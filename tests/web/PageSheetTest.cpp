/*
 * Tests the page's bridge to the worksheet core. ReadPageRequest turns the page's JSON into
 * WindowChoices, a seed and a yes flag. MakeSheetJson answers a request with a sheet, a question
 * or a refusal, and PageFactsJson gives the controls' captions and ranges. Sheets are compared
 * exercise by exercise with GenerateFromChoices, given the same choices and seed, so the page and
 * the core must agree.
 */
#include "web/PageSheet.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "support/GenerateFromChoices.h"

namespace tandrel::web {
namespace {

using Json = nlohmann::json;

// Round-trips through text exactly as the page does: the request is dumped to a string and the
// reply is parsed back for indexing.
Json Sheet(const Json& request) { return Json::parse(MakeSheetJson(request.dump())); }

// The choices a request names land on the window's controls; a box is settled as leaving it
// settles it, an entry beyond its list is ignored.
TEST(ReadPageRequest, NamesTheWindowsControls) {
  // Boxes arrive as strings or numbers; "mulDigits2": 1 still reads back as "1".
  const Result<PageRequest> read = ReadPageRequest(R"({
      "add": false, "subtract": true, "multiply": true, "divide": true, "mixed": true,
      "operands": 1, "borrow": 2, "carry": 9, "divisionMode": 1, "blank": 4,
      "addLimit": "500", "subLimit": "30", "mulDigits1": "2", "mulDigits2": 1,
      "mulRandom": true, "divDigits1": "3", "divDigits2": "2", "count": "0", "perRow": "11",
      "answers": true, "noRepeat": true, "seed": "18446744073709551615", "yes": true})");
  ASSERT_TRUE(read) << read.reason();
  const WindowChoices& choices = read->choices;
  EXPECT_FALSE(choices.add);
  EXPECT_TRUE(choices.subtract && choices.multiply && choices.divide && choices.mixed);
  EXPECT_EQ(choices.operands, Operands::Three);
  EXPECT_EQ(choices.borrow, BorrowMode::RandomBorrow);
  EXPECT_EQ(choices.carry, CarryMode::NoCarry);
  EXPECT_EQ(choices.division, DivisionMode::Remainder);
  EXPECT_EQ(choices.blank, BlankMode::Random);
  // Values read back as the window would hold them, not as sent: addLimit "500" becomes "20" and
  // perRow "11" becomes "4". carry 9 lies beyond its list and leaves NoCarry.
  EXPECT_EQ(choices.addLimitText, "20");
  EXPECT_EQ(choices.subLimitText, "30");
  EXPECT_EQ(choices.mul.first, "2");
  EXPECT_EQ(choices.mul.second, "1");
  EXPECT_TRUE(choices.mul.random);
  EXPECT_EQ(choices.div.first, "3");
  EXPECT_EQ(choices.countText, "0");  // Start itself settles the count
  EXPECT_EQ(choices.perRowText, "4");
  EXPECT_TRUE(choices.answers && choices.noRepeat);
  // The largest 64-bit value, 2^64−1, is accepted when the seed is given as a string.
  EXPECT_EQ(read->seed, 18446744073709551615ULL);
  EXPECT_TRUE(read->answerYes);
}

TEST(ReadPageRequest, RefusesWhatIsNotAChoice) {
  const struct {
    const char* json;
    const char* reason;
  } cases[] = {
      {R"({"seed": "12a"})", "种子需要一个非负整数，而不是“12a”"},
      {R"({"seed": "-1"})", "种子需要一个非负整数，而不是“-1”"},
      {R"([1, 2])", "网页传来的选项不是一个 JSON 对象"},
      {R"({"add": )", "网页传来的选项不是一个 JSON 对象"},
  };
  for (const auto& c : cases) {
    const Result<PageRequest> read = ReadPageRequest(c.json);
    ASSERT_FALSE(read) << c.json;
    EXPECT_EQ(read.reason(), c.reason);
  }
}

// The page's sheet is the core's sheet of the same choices and seed, exercise for exercise.
TEST(MakeSheetJson, MakesTheCoresSheetOfTheSeed) {
  // Page indices carry 2, borrow 1 and blank 4 must match RandomCarry, Borrow and Random on the
  // expected side. add stays at its WindowChoices default there.
  const Json request = {{"add", true},     {"subtract", true},   {"addLimit", "50"}, {"carry", 2},
                        {"borrow", 1},     {"count", "37"},      {"perRow", "5"},    {"blank", 4},
                        {"answers", true}, {"seed", "987654321"}};
  const Json sheet = Sheet(request);
  ASSERT_FALSE(sheet.contains("refusal")) << sheet.dump();

  WindowChoices choices;
  choices.exportKind = ExportKind::Text;
  choices.subtract = true;
  choices.addLimitText = "50";
  choices.carry = CarryMode::RandomCarry;
  choices.borrow = BorrowMode::Borrow;
  choices.countText = "37";
  choices.perRowText = "5";
  choices.blank = BlankMode::Random;
  choices.answers = true;
  const std::optional<GeneratedWorksheet> expected =
      test_support::GenerateFromChoices(ChoicesAtStart(choices), 987654321);
  ASSERT_TRUE(expected);

  // The counts are compared first, so the indexing below stays in range.
  ASSERT_EQ(sheet["exercises"].size(), expected->exercises.size());
  for (std::size_t i = 0; i < expected->exercises.size(); ++i) {
    const Exercise& exercise = expected->exercises[i];
    const Json& shown = sheet["exercises"][i];
    for (int part = 0; part < kRowPartCount; ++part) {
      EXPECT_EQ(shown["parts"][part], PartText(exercise, part)) << i << " " << part;
    }
    EXPECT_EQ(shown["blank"], PartOfPlace(exercise.blank)) << i;
    EXPECT_EQ(shown["answer"], AnswerText(exercise)) << i;
  }
  EXPECT_EQ(sheet["description"], expected->descriptionText);
  EXPECT_EQ(sheet["header"], expected->headerLine);
  // perRow comes back as a number and seed as a string, though both were sent as strings.
  EXPECT_EQ(sheet["perRow"], 5);
  EXPECT_EQ(sheet["answers"], true);
  EXPECT_EQ(sheet["seed"], "987654321");
}

// A question is answered 取消 unless the request says 确定; a refusal says why.
TEST(MakeSheetJson, AsksAndRefusesAsTheWindowDoes) {
  // operands index 1 is Three. Without "yes" the reply holds only the question and no exercises.
  const Json mixedAddition = {{"add", true},   {"multiply", true}, {"mixed", true},
                              {"operands", 1}, {"addLimit", "20"}, {"seed", "5"}};
  const Json asked = Sheet(mixedAddition);
  EXPECT_EQ(asked["question"], "参与混合运算时，被加数或加数将在 20内产生，是否继续？");
  EXPECT_FALSE(asked.contains("exercises"));

  Json answered = mixedAddition;
  answered["yes"] = true;
  // No count was sent, so the sheet has 100 exercises, the count's initial value in PageFactsJson.
  EXPECT_EQ(Sheet(answered)["exercises"].size(), 100U);

  EXPECT_EQ(Sheet({{"add", false}})["refusal"], "无法开始：没有选择运算");
  // Remainder division with three-number mixed operations is refused. Only a non-empty reason is
  // required.
  const Json remainder = Sheet({{"divide", true},
                                {"subtract", true},
                                {"mixed", true},
                                {"operands", 1},
                                {"divisionMode", 1}});
  ASSERT_TRUE(remainder.contains("refusal")) << remainder.dump();
  EXPECT_FALSE(remainder["refusal"].get<std::string>().empty());
}

TEST(PageFactsJson, GivesTheWindowsCaptionsAndLimits) {
  const Json facts = Json::parse(PageFactsJson());
  EXPECT_EQ(facts["operations"], Json({"加法", "减法", "乘法", "除法"}));
  EXPECT_EQ(facts["carry"][1], "有进位加法");
  EXPECT_EQ(facts["blanks"].size(), 5U);
  EXPECT_EQ(facts["count"], Json({{"lowest", 1}, {"highest", 1000}, {"initial", 100}}));
  EXPECT_EQ(facts["perRow"]["highest"], 10);
}

}  // namespace
}  // namespace tandrel::web
