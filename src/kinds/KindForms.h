#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kinds/ExerciseKind.h"

namespace tandrel::kinds {

// The practice form and the blank of a kind: which ones fit it, as the catalogue, the command
// line and the window all judge them, and the teacher's overrides of a preset's own.

// The number place a blank stands at (0 for First); nothing for the result, any number or random.
std::optional<int> BlankNumberIndex(BlankPlace blank);

// Why the kind's form and blank cannot go together, in words a teacher reads; nothing when they
// can: 脱式 needs three numbers, a blank needs a number at its place, and a fill-in is practised
// in rows (a column or step-lines form works out the result, it has no blank to fill).
std::optional<std::string> FormProblem(const ExerciseKind& kind);
// The first problem of any part.
std::optional<std::string> FormProblem(const std::vector<ExerciseKind>& parts);

// The parts with every form, or every blank, replaced.
std::vector<ExerciseKind> WithForm(std::vector<ExerciseKind> parts, PracticeForm form);
std::vector<ExerciseKind> WithBlank(std::vector<ExerciseKind> parts, BlankPlace blank);

// "竖式计算", "脱式计算", or "" for a form the description does not name (rows, or the sheet's).
std::string FormName(const std::optional<PracticeForm>& form);

// The form every part shares; nothing when they differ or none has one.
std::optional<PracticeForm> SharedForm(const std::vector<ExerciseKind>& parts);
// The blank every part shares; nothing when they differ.
std::optional<BlankPlace> SharedBlank(const std::vector<ExerciseKind>& parts);

}  // namespace tandrel::kinds
