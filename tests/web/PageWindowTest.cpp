#include "web/PageWindow.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "ui/model/WindowModel.h"

namespace tandrel::web {
namespace {

using Json = nlohmann::json;

Json Act(PageWindow& window, const Json& action) { return Json::parse(window.Act(action.dump())); }

class Recorded final : public Dialogs {
 public:
  void Show(const Message& message) override { texts.push_back(message.text); }
  bool Ask(const Message& message) override {
    texts.push_back(message.text);
    return false;
  }
  std::vector<std::string> texts;
};

std::vector<std::string> MessageTexts(const Json& answer) {
  std::vector<std::string> texts;
  for (const Json& message : answer.at("messages")) texts.push_back(message.at("text"));
  return texts;
}

// A contradictory choice is corrected as the window corrects it, with the window's own warning,
// and only the action that caused a warning carries it.
TEST(PageWindow, CorrectsAsTheWindowDoes) {
  Recorded desktopDialogs;
  WindowModel desktop(desktopDialogs);
  desktop.SetChecked(Control::SubtractionCheck, true);
  desktop.SetSpinValue(Control::SubLimitSpin, 10);
  desktop.SelectEntry(Control::BorrowList, BorrowMode::Borrow);
  ASSERT_EQ(desktopDialogs.texts.size(), 1u);

  PageWindow page;
  Act(page, {{"control", "subtract"}, {"checked", true}});
  EXPECT_EQ(Act(page, {{"control", "subLimit"}, {"value", "10"}})["messages"], Json::array());
  const Json answer = Act(page, {{"control", "borrow"}, {"index", 1}});
  EXPECT_TRUE(answer["done"]);
  EXPECT_EQ(MessageTexts(answer), desktopDialogs.texts);
  EXPECT_EQ(answer["messages"][0]["title"], "警告");
  EXPECT_EQ(answer["controls"]["borrow"]["selected"], static_cast<int>(BorrowMode::NoBorrow));
  EXPECT_EQ(Act(page, Json::object())["messages"], Json::array());

  // 一位数加法 takes no limit, and the window refuses it with 混合运算 (of three numbers).
  Recorded refusedDialogs;
  WindowModel refused(refusedDialogs);
  refused.SelectEntry(Control::OperandCountList, Operands::Three);
  refused.SetChecked(Control::MixedCheck, true);
  refused.SelectEntry(Control::CarryList, CarryMode::OneDigit);
  Act(page, {{"control", "operands"}, {"index", 1}});
  Act(page, {{"control", "mixed"}, {"checked", true}});
  const Json mixed = Act(page, {{"control", "carry"}, {"index", 3}});
  EXPECT_EQ(MessageTexts(mixed), refusedDialogs.texts);
  EXPECT_FALSE(refusedDialogs.texts.empty());
  EXPECT_EQ(mixed["controls"]["carry"]["selected"], refused.SelectedIndex(Control::CarryList));
  Act(page, {{"control", "mixed"}, {"checked", false}});
  const Json oneDigit = Act(page, {{"control", "carry"}, {"index", 3}});
  EXPECT_EQ(oneDigit["controls"]["carry"]["selected"], 3);
  EXPECT_FALSE(oneDigit["controls"]["addLimit"]["enabled"]);
}

// Greyed controls: Start without an operation says why; a remainder leaves only calculations
// among the blanks; a greyed box takes no value.
TEST(PageWindow, GreysWhatCannotBeUsed) {
  PageWindow page;
  const Json none = Act(page, {{"control", "add"}, {"checked", false}});
  EXPECT_FALSE(none["controls"]["start"]["enabled"]);
  EXPECT_NE(none["controls"]["start"]["toolTip"], "");
  EXPECT_FALSE(none["controls"]["addLimit"]["enabled"]);
  EXPECT_FALSE(Act(page, {{"control", "addLimit"}, {"value", "30"}})["done"]);

  Act(page, {{"control", "divide"}, {"checked", true}});
  Act(page, {{"control", "blank"}, {"index", 4}});
  const Json remainder = Act(page, {{"control", "divisionMode"}, {"index", 1}});
  EXPECT_TRUE(remainder["controls"]["start"]["enabled"]);
  EXPECT_EQ(remainder["controls"]["blank"]["selected"], 0);
  EXPECT_EQ(remainder["controls"]["blank"]["entriesEnabled"],
            Json::parse("[true, false, false, false, false]"));
}

// Numbers are kept in the spin buttons' range; what the page cannot name does nothing.
TEST(PageWindow, KeepsBoxesInRangeAndRefusesTheUnknown) {
  PageWindow page;
  const Json clamped = Act(page, {{"control", "perRow"}, {"value", "99"}});
  EXPECT_TRUE(clamped["done"]);
  const std::string highest = clamped["controls"]["perRow"]["text"];
  EXPECT_LT(std::stoi(highest), 99);
  for (const char* action :
       {R"({"control": "nothing", "checked": true})", R"({"control": "subLimit", "value": "ten"})",
        R"({"control": "borrow"})", R"({"control": 3})"}) {
    EXPECT_FALSE(Json::parse(page.Act(action))["done"]) << action;
  }
  EXPECT_TRUE(Json::parse(page.Act("[")).contains("error"));
}

}  // namespace
}  // namespace tandrel::web
