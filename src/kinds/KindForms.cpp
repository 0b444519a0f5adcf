/*
 * Judges whether a kind's practice form and blank suit its numbers, and replaces the forms and
 * blanks of a preset's parts. FormProblem sends equations to EquationProblem; other kinds go
 * through ordered checks (four numbers, step lines, blank place, fill-in with a worked form), and
 * the first that fails gives the teacher's message. BlankNumberIndex maps First, Second and Third
 * to 0, 1 and 2, and both the blank check and the equation check rely on it. Overridden applies a
 * form override before a blank override. SharedForm and SharedBlank give a value only when every
 * part agrees.
 */
#include "kinds/KindForms.h"

#include <algorithm>
#include <utility>

#include "kinds/ExerciseRules.h"

namespace tandrel::kinds {

namespace {

// Indexed by BlankNumberIndex, so the entries follow First, Second and Third.
constexpr const char* kPlaceNames[] = {"第一个数", "第二个数", "第三个数"};

// An absent form never matches, so a kind without a form counts as neither written nor step lines.
bool Practised(const std::optional<PracticeForm>& form, PracticeForm practised) {
  return form && *form == practised;
}

// Three numbers: whichever signs the steps take, the unknown stands in the step worked first.
bool UnknownInFirstStep(const ExerciseKind& kind, int unknown) {
  // Every pairing of a first-step sign with a second-step sign is tried. When a pairing works the
  // second step first, index 0 is refused; otherwise index 2 is refused. An unknown at index 1
  // passes every pairing.
  for (const Operation first : kind.steps[0]) {
    for (const Operation second : kind.steps[1]) {
      const bool secondFirst = WorksSecondStepFirst(kind.brackets, first, second);
      if (secondFirst ? unknown == 0 : unknown == 2) return false;
    }
  }
  return true;
}

// The checks run in order, and only the first one that fails is reported.
std::optional<std::string> EquationProblem(const ExerciseKind& kind) {
  const int numbers = static_cast<int>(kind.numbers.size());
  if (!Practised(kind.form, PracticeForm::StepLines)) {
    return "解方程、解比例写成“解：”和解题步骤：请写 \"form\": \"steps\"（或不写 form）";
  }
  if (kind.compare || kind.remainder != RemainderRule::None) {
    return "方程的题不能再写 compare 或 remainder";
  }
  // A proportion needs exactly three numbers, × then ÷ as single signs, no brackets, and the blank
  // left at the result.
  if (kind.equation->proportion) {
    const bool productThenQuotient =
        numbers == 3 && kind.steps[0] == std::vector{Operation::Multiply} &&
        kind.steps[1] == std::vector{Operation::Divide} && kind.brackets == Grouping::None;
    if (!productThenQuotient || kind.blank != BlankPlace::Result) {
      return "解比例的题型要写 signs [[\"×\"], [\"÷\"]]，numbers 依次是与 x 不相乘的两项和与 x "
             "相乘的一项，不写 blank 和 brackets";
    }
    return std::nullopt;
  }
  const std::optional<int> unknown = BlankNumberIndex(kind.blank);
  // A Result, AnyNumber or Random blank has no index, and four numbers are refused. Example: a
  // Third blank with two numbers gives index 2, which is not below 2, so it is refused.
  if (numbers > 3 || !unknown || *unknown >= numbers) {
    return "方程是两个或三个数的题，未知数 x 要放在一个数的位置：blank 写 first、second 或 "
           "third";
  }
  if (numbers == 3 && !UnknownInFirstStep(kind, *unknown)) {
    return "三个数的方程里，x 要在先算的一步里（如 3x＋5＝20、3(x＋2)＝15）";
  }
  return std::nullopt;
}

}  // namespace

bool WorkedBeneath(const std::optional<PracticeForm>& form) {
  return Practised(form, PracticeForm::Written) || Practised(form, PracticeForm::StepLines);
}

std::optional<int> BlankNumberIndex(BlankPlace blank) {
  switch (blank) {
    case BlankPlace::First:
      return 0;
    case BlankPlace::Second:
      return 1;
    case BlankPlace::Third:
      return 2;
    case BlankPlace::Result:
    case BlankPlace::AnyNumber:
    case BlankPlace::Random:
      break;
  }
  return std::nullopt;
}

std::optional<std::string> FormProblem(const ExerciseKind& kind) {
  if (kind.equation) return EquationProblem(kind);
  const int numbers = static_cast<int>(kind.numbers.size());
  // This check comes before the step-lines count check, so a four-number kind without steps gets
  // this message.
  if (numbers == 4 && !Practised(kind.form, PracticeForm::StepLines)) {
    return "四个数的题只用脱式计算：请写 \"form\": \"steps\"";
  }
  if (Practised(kind.form, PracticeForm::StepLines) && numbers < 3) {
    return "脱式计算要分步计算，只能用于三个数的题（或带括号的题），这里的题只有两个数";
  }
  // Here the index is at most 2 and at least the number count, so the count is 0, 1 or 2 and
  // kPlaceNames stays in range.
  if (const std::optional<int> index = BlankNumberIndex(kind.blank); index && *index >= numbers) {
    return std::string("空在") + kPlaceNames[*index] + "，但这里的题只有" +
           (numbers == 2 ? "两" : "一") + "个数";
  }
  // A written or step-lines form combined with any blank other than the result is refused.
  if (kind.blank != BlankPlace::Result && WorkedBeneath(kind.form)) {
    return std::string("填空题只以横式出题，") + FormName(kind.form) +
           "只用于计算题：请把空放在得数，或改用横式";
  }
  return std::nullopt;
}

// Parts are checked in order; an empty list gives nothing.
std::optional<std::string> FormProblem(const std::vector<ExerciseKind>& parts) {
  for (const ExerciseKind& kind : parts) {
    if (std::optional<std::string> problem = FormProblem(kind)) return problem;
  }
  return std::nullopt;
}

std::vector<ExerciseKind> WithForm(std::vector<ExerciseKind> parts, PracticeForm form) {
  for (ExerciseKind& kind : parts) kind.form = form;
  return parts;
}

std::vector<ExerciseKind> WithBlank(std::vector<ExerciseKind> parts, BlankPlace blank) {
  for (ExerciseKind& kind : parts) kind.blank = blank;
  return parts;
}

std::vector<ExerciseKind> Overridden(std::vector<ExerciseKind> parts,
                                     const PresetOverrides& overrides) {
  // Parts with neither override come back unchanged.
  if (overrides.form) parts = WithForm(std::move(parts), *overrides.form);
  if (overrides.blank) parts = WithBlank(std::move(parts), *overrides.blank);
  return parts;
}

std::string FormName(const ExerciseKind& kind) {
  if (kind.equation) return kind.equation->proportion ? "解比例" : "解方程";
  return FormName(kind.form);
}

std::string FormName(const std::optional<PracticeForm>& form) {
  if (Practised(form, PracticeForm::Written)) return "竖式计算";
  if (Practised(form, PracticeForm::StepLines)) return "脱式计算";
  // Rows, or no form at all, give an empty name.
  return {};
}

std::optional<PracticeForm> SharedForm(const std::vector<ExerciseKind>& parts) {
  if (parts.empty()) return std::nullopt;
  // If no part has a form, first is empty and the result is empty even when all agree.
  const std::optional<PracticeForm> first = parts.front().form;
  const bool shared = std::all_of(parts.begin(), parts.end(), [&first](const ExerciseKind& kind) {
    return kind.form == first;
  });
  return shared ? first : std::nullopt;
}

std::optional<BlankPlace> SharedBlank(const std::vector<ExerciseKind>& parts) {
  if (parts.empty()) return std::nullopt;
  const BlankPlace first = parts.front().blank;
  const bool shared = std::all_of(parts.begin(), parts.end(), [first](const ExerciseKind& kind) {
    return kind.blank == first;
  });
  return shared ? std::optional(first) : std::nullopt;
}

}  // namespace tandrel::kinds
