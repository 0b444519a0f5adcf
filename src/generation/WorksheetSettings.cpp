/*
 * Builds the fixed header and rating lines printed on a worksheet, padding each label with the
 * same run of fifteen spaces, and lists notes for carry choices that the addition limit cannot
 * produce.
 */
#include "generation/WorksheetSettings.h"

#include <charconv>
#include <optional>

namespace tandrel {

namespace {
const std::string kFifteenBlanks(15, ' ');
}  // namespace

std::string HeaderLine() {
  return "姓名：" + kFifteenBlanks + "日期：" + kFifteenBlanks + "开始时间：" + kFifteenBlanks +
         "用时：";
}

// The class label and its padding go in front of the unchanged HeaderLine, so both header variants
// keep the same fields in the same order.
std::string HeaderLineWithClass() { return "班级：" + kFifteenBlanks + HeaderLine(); }

std::string RatingLine() {
  return "○ 你真棒" + kFifteenBlanks + "○ 还不错" + kFifteenBlanks + "○ 要加油";
}

std::vector<std::string> UnreachableModeNotes(const WindowChoices& choices) {
  // The smallest sum that carries is 5 + 5.
  constexpr int kSmallestCarry = 10;
  const auto below = [](const std::string& text) {
    int limit = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), limit);
    // from_chars reads only leading digits, so "5x" counts as 5, while empty or non-numeric text
    // gives an error and no note. Any parsed value below 10 counts, negatives included: "9" gives
    // a note and "10" gives none.
    return error == std::errc() && limit < kSmallestCarry ? std::optional<int>(limit)
                                                          : std::nullopt;
  };
  std::vector<std::string> notes;
  // Only an exact Carry choice with addition ticked is checked; RandomCarry and OneDigit never
  // produce a note.
  if (choices.add && choices.carry == CarryMode::Carry) {
    if (const std::optional<int> limit = below(choices.addLimitText)) {
      notes.push_back("加法在 " + std::to_string(*limit) + " 以内不会进位，题目都是不进位加法");
    }
  }
  return notes;
}

}  // namespace tandrel
