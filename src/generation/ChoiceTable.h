#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "generation/BoxLimits.h"
#include "generation/Captions.h"

namespace tandrel {

namespace words {

// The words that name the values of the window's lists on the command line and in sheet
// templates, in the order of the lists (a word's index is the list's index).
inline constexpr std::array<const char*, 4> kOperations{"add", "sub", "mul", "div"};
inline constexpr std::array<const char*, 4> kCarry{"no-carry", "carry", "random", "one-digit"};
inline constexpr std::array<const char*, 3> kBorrow{"no-borrow", "borrow", "random"};
inline constexpr std::array<const char*, 3> kDivision{"exact", "remainder", "random"};
inline constexpr std::array<const char*, 5> kBlank{"result", "first", "second", "third", "random"};
inline constexpr std::array<const char*, 3> kFormat{"text", "xlsx", "pdf"};
inline constexpr std::array<const char*, 2> kNumbering{"continuous", "per-section"};

}  // namespace words

// The window's twenty choices, in the order the command line's help lists them.
enum class Choice : int {
  Operations,
  Numbers,
  Mixed,
  AddLimit,
  AddMode,
  SubLimit,
  SubMode,
  MulDigits,
  MulRandom,
  DivDigits,
  DivRandom,
  DivMode,
  Blank,
  Count,
  PerRow,
  RenumberPages,
  NoRepeat,
  Format,
  Vertical,
  Answers,
};
inline constexpr std::size_t kChoiceCount = 20;

// One choice as each outside reader names it: the command line's option ("add-limit", with
// "--" before it on the line), a sheet template's field ("addLimit"; the sheet-wide ones stand
// beside "sections", the others in each section), the number box whose range and fallbacks it
// takes, and for a list its values as words and as the window's captions, by the list's index.
struct ChoiceEntry {
  Choice choice;
  std::string_view option;
  std::string_view field;
  const BoxLimit* box = nullptr;
  std::span<const char* const> words{};
  std::span<const std::string_view> captions{};
};

inline constexpr std::array<ChoiceEntry, kChoiceCount> kChoiceTable{{
    {Choice::Operations, "ops", "ops", nullptr, words::kOperations, kOperationCaptions},
    {Choice::Numbers, "numbers", "numbers", nullptr, {}, kOperandCountCaptions},
    {Choice::Mixed, "mixed", "mixed"},
    {Choice::AddLimit, "add-limit", "addLimit", &kAddLimitBox},
    {Choice::AddMode, "add-mode", "addMode", nullptr, words::kCarry, kCarryCaptions},
    {Choice::SubLimit, "sub-limit", "subLimit", &kSubLimitBox},
    {Choice::SubMode, "sub-mode", "subMode", nullptr, words::kBorrow, kBorrowCaptions},
    {Choice::MulDigits, "mul-digits", "mulDigits"},
    {Choice::MulRandom, "mul-random", "mulRandom"},
    {Choice::DivDigits, "div-digits", "divDigits"},
    {Choice::DivRandom, "div-random", "divRandom"},
    {Choice::DivMode, "div-mode", "divMode", nullptr, words::kDivision, kDivisionModeCaptions},
    {Choice::Blank, "blank", "blank", nullptr, words::kBlank, kBlankCaptions},
    {Choice::Count, "count", "count", &kCountBox},
    {Choice::PerRow, "per-row", "perRow", &kPerRowBox},
    {Choice::RenumberPages, "renumber-pages", "renumberPages"},
    {Choice::NoRepeat, "no-repeat", "noRepeat"},
    {Choice::Format, "format", "format", nullptr, words::kFormat, kExportCaptions},
    {Choice::Vertical, "vertical", "vertical"},
    {Choice::Answers, "answers", "answers"},
}};

constexpr const ChoiceEntry& EntryOf(Choice choice) {
  return kChoiceTable[static_cast<std::size_t>(choice)];
}
constexpr std::string_view OptionOf(Choice choice) { return EntryOf(choice).option; }
constexpr std::string_view FieldOf(Choice choice) { return EntryOf(choice).field; }

// Every entry stands at the place of its choice, so that EntryOf finds it, and a list has a
// caption for every word.
constexpr bool TableFollowsTheEnum() {
  for (std::size_t i = 0; i < kChoiceTable.size(); ++i) {
    const ChoiceEntry& entry = kChoiceTable[i];
    if (static_cast<std::size_t>(entry.choice) != i) return false;
    if (!entry.words.empty() && entry.words.size() != entry.captions.size()) return false;
  }
  return true;
}
static_assert(TableFollowsTheEnum());

}  // namespace tandrel
