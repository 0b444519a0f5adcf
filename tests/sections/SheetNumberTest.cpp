#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "sections/SheetGeneration.h"
#include "support/SheetPlans.h"

namespace tandrel::sections {
namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

TEST(SheetNumber, EightCharactersWithoutConfusableLettersThatGiveTheSeedBack) {
  const SheetPlan plan = test_support::TwoSectionPlan();
  for (const std::uint32_t seed : {0U, 1U, 0x123456U, 0xABCDEFU, 0xFFFFFFU}) {
    SCOPED_TRACE(seed);
    const std::string number = SheetNumber(seed, plan);
    ASSERT_EQ(number.size(), 8U);
    EXPECT_TRUE(std::all_of(number.begin(), number.end(),
                            [](char c) { return kAlphabet.find(c) != std::string_view::npos; }));
    EXPECT_EQ(SeedOfSheetNumber(number, plan), seed);
  }
  // Seeds are 24 bits; higher bits are not part of the number.
  EXPECT_EQ(SheetNumber(0x1000001U, plan), SheetNumber(1U, plan));
}

TEST(SheetNumber, ReadsLowerCaseTheUsualConfusionsAndGroupingHyphens) {
  const SheetPlan plan = test_support::TwoSectionPlan();
  // Find a seed whose number holds a 0 and a 1, to write them as O and I or L.
  for (std::uint32_t seed = 0;; seed += 7919) {
    const std::string number = SheetNumber(seed, plan);
    if (number.find('0') == std::string::npos || number.find('1') == std::string::npos) continue;
    std::string typed = number;
    std::replace(typed.begin(), typed.end(), '0', 'o');
    typed[typed.find('1')] = 'I';
    std::replace(typed.begin(), typed.end(), '1', 'l');
    std::transform(typed.begin(), typed.end(), typed.begin(),
                   [](char c) { return static_cast<char>(std::tolower(c)); });
    typed.insert(4, "-");
    EXPECT_EQ(SeedOfSheetNumber(typed, plan), seed) << typed;
    break;
  }
}

TEST(SheetNumber, RefusesMalformedAndMistypedNumbersAndThoseOfOtherSettings) {
  const SheetPlan plan = test_support::TwoSectionPlan();
  const std::string number = SheetNumber(0x5A5A5AU, plan);
  for (const std::string& malformed :
       {std::string(), number.substr(0, 7), number + "0", number.substr(0, 7) + "U",
        number.substr(0, 7) + "*", std::string("卷号") + number}) {
    EXPECT_FALSE(SeedOfSheetNumber(malformed, plan).has_value()) << malformed;
  }
  // Every single character changed to every other one is caught by the check.
  for (std::size_t at = 0; at < number.size(); ++at) {
    for (const char c : kAlphabet) {
      if (c == number[at]) continue;
      std::string typo = number;
      typo[at] = c;
      EXPECT_FALSE(SeedOfSheetNumber(typo, plan).has_value()) << typo;
    }
  }
  // Two neighbouring characters swapped.
  for (std::size_t at = 0; at + 1 < number.size(); ++at) {
    if (number[at] == number[at + 1]) continue;
    std::string swapped = number;
    std::swap(swapped[at], swapped[at + 1]);
    EXPECT_FALSE(SeedOfSheetNumber(swapped, plan).has_value()) << swapped;
  }
  // The same number does not fit a plan that would give other exercises or numbers.
  struct Change {
    const char* name;
    void (*apply)(SheetPlan&);
  };
  const Change changes[] = {
      {"count", [](SheetPlan& p) { p.sections[0].choices.countText = "7"; }},
      {"limit", [](SheetPlan& p) { p.sections[1].choices.addLimitText = "50"; }},
      {"heading", [](SheetPlan& p) { p.sections[0].heading = "一、口算"; }},
      {"numbering", [](SheetPlan& p) { p.numbering = Numbering::PerSection; }},
      {"order", [](SheetPlan& p) { std::swap(p.sections[0], p.sections[1]); }},
      {"preset", [](SheetPlan& p) { p.sections[1].presetId = "rj-1a-9-plus"; }},
  };
  for (const Change& change : changes) {
    SheetPlan other = plan;
    change.apply(other);
    EXPECT_FALSE(SeedOfSheetNumber(number, other).has_value()) << change.name;
  }
  // Export format, answers and the number of copies are not: the answers of a printed PDF
  // can be rebuilt as text.
  SheetPlan printed = plan;
  printed.exportKind = ExportKind::Pdf;
  printed.answers = !plan.answers;
  printed.copies = 30;
  EXPECT_EQ(SeedOfSheetNumber(number, printed), 0x5A5A5AU);
  // Box texts count by their value, as the core reads them.
  SheetPlan retyped = plan;
  retyped.sections[0].choices.countText = "06";
  EXPECT_EQ(SeedOfSheetNumber(number, retyped), 0x5A5A5AU);
}

}  // namespace
}  // namespace tandrel::sections
