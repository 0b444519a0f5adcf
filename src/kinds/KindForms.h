#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kinds/ExerciseKind.h"

namespace tandrel::kinds {

// The practice form and the blank of a kind: which ones fit it, as the catalogue, the command
// line and the window all judge them, and the teacher's overrides of a preset's own.

// The number place a blank stands at (0 for First); nothing for the result, any number or random.
std::optional<int> BlankNumberIndex(BlankPlace blank);

// A written or step-lines form: the exercise's working is set out beneath it, so the sheet's
// vertical forms do not apply and there is no blank to fill.
bool WorkedBeneath(const std::optional<PracticeForm>& form);

// Why the kind's form and blank cannot go together, in words a teacher reads; nothing when they
// can: 脱式 needs three numbers, a blank needs a number at its place, and a fill-in is practised
// in rows (a column or step-lines form works out the result, it has no blank to fill). An
// equation is solved in step lines, its unknown where the kind can solve for it.
std::optional<std::string> FormProblem(const ExerciseKind& kind);
// The first problem of any part.
std::optional<std::string> FormProblem(const std::vector<ExerciseKind>& parts);

// The words of the forms and blanks a teacher chooses on the command line and in sheet
// templates; the first five blanks in the order of the window's own blank options.
inline constexpr std::array<std::pair<const char*, PracticeForm>, 3> kFormWords{{
    {"rows", PracticeForm::Row},
    {"vertical", PracticeForm::Written},
    {"steps", PracticeForm::StepLines},
}};
inline constexpr std::array<std::pair<const char*, BlankPlace>, 6> kBlankWords{{
    {"result", BlankPlace::Result},
    {"first", BlankPlace::First},
    {"second", BlankPlace::Second},
    {"third", BlankPlace::Third},
    {"random", BlankPlace::Random},
    {"any", BlankPlace::AnyNumber},
}};
// The index of a value's word, or of a word's value, in its table.
template <typename Value, std::size_t N>
std::optional<std::size_t> WordIndexOf(const std::array<std::pair<const char*, Value>, N>& words,
                                       Value value) {
  for (std::size_t i = 0; i < N; ++i) {
    if (words[i].second == value) return i;
  }
  return std::nullopt;
}
template <typename Value, std::size_t N>
std::optional<std::size_t> WordIndexOf(const std::array<std::pair<const char*, Value>, N>& words,
                                       std::string_view word) {
  for (std::size_t i = 0; i < N; ++i) {
    if (words[i].first == word) return i;
  }
  return std::nullopt;
}

// The words alone of a table of words and values, as parsers of words read them.
template <typename Value, std::size_t N>
constexpr std::array<const char*, N> WordsOf(
    const std::array<std::pair<const char*, Value>, N>& table) {
  std::array<const char*, N> words{};
  for (std::size_t i = 0; i < N; ++i) words[i] = table[i].first;
  return words;
}

// The teacher's form and blank in place of a preset's own; nothing keeps the preset's. Rows
// leave the sheet's vertical forms to the window's choice, as a preset without a form does.
struct PresetOverrides {
  std::optional<PracticeForm> form = std::nullopt;
  std::optional<BlankPlace> blank = std::nullopt;
  bool operator==(const PresetOverrides&) const = default;
};
std::vector<ExerciseKind> Overridden(std::vector<ExerciseKind> parts,
                                     const PresetOverrides& overrides);

// The parts with every form, or every blank, replaced.
std::vector<ExerciseKind> WithForm(std::vector<ExerciseKind> parts, PracticeForm form);
std::vector<ExerciseKind> WithBlank(std::vector<ExerciseKind> parts, BlankPlace blank);

// "竖式计算", "脱式计算", or "" for a form the description does not name (rows, or the sheet's).
std::string FormName(const std::optional<PracticeForm>& form);
// FormName of the kind's form, or "解方程", "解比例" for an equation.
std::string FormName(const ExerciseKind& kind);

// The form every part shares; nothing when they differ or none has one.
std::optional<PracticeForm> SharedForm(const std::vector<ExerciseKind>& parts);
// The blank every part shares; nothing when they differ.
std::optional<BlankPlace> SharedBlank(const std::vector<ExerciseKind>& parts);

}  // namespace tandrel::kinds
