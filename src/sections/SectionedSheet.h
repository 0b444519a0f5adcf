#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generation/BoxLimits.h"
#include "generation/Generation.h"
#include "generation/WorksheetSettings.h"
#include "kinds/KindForms.h"

namespace tandrel::sections {

// How exercises are numbered across the sections of a sheet.
enum class Numbering { Continuous, PerSection };
// Where a PDF of several copies puts the answer keys: in full after all copies or after each,
// or as the teacher's key, every copy's answers in numbers only on as few pages as can be.
enum class AnswerPlacement { AfterAllCopies, AfterEachCopy, TeachersKey };
// Where a copy prints a QR code of its answer key, for a phone to read: nowhere, under its
// answers, or on the child's sheet so that parents can check the homework.
enum class AnswerQr { None, AnswerPages, Sheet };

// One section as the user plans it: a heading and an exercise source with its own count,
// blank place, per-row and vertical-form choice.
// A heading is one line of up to this many characters; so is a sheet's title, shorter.
inline constexpr int kMaxHeadingLength = 60;
inline constexpr int kMaxTitleLength = 30;

struct SectionPlan {
  std::string heading;   // "一、口算（40题）"; empty: no heading line
  std::string presetId;  // a preset of the catalogue; empty: the window's options in `choices`
  // The window's options for this section. With a preset, only the count, the per-row and
  // the vertical-form choice are read from here.
  WindowChoices choices;
  // With a preset, the teacher's blank and form in place of the preset's own.
  kinds::PresetOverrides overrides = {};
};

// A whole sheet: its sections and what holds for all of them. The export kind, the answers
// and per-page renumbering are the sheet's; each section's own choices of them are ignored.
struct SheetPlan {
  std::vector<SectionPlan> sections;
  // A title over the sheet's header, which then has a 班级 blank before 姓名; empty: neither.
  // It names the sheet and decides none of its exercises.
  std::string title;
  Numbering numbering = Numbering::Continuous;
  int copies = 1;  // 1 to kMaxCopies
  AnswerPlacement answerPlacement = AnswerPlacement::AfterAllCopies;
  ExportKind exportKind = ExportKind::Workbook;
  bool answers = false;
  bool renumberPerPage = true;
  AnswerQr answerQr = AnswerQr::None;
};
inline constexpr int kMaxCopies = 100;
// One copy holds as many exercises as one worksheet of the window, in at most this many
// sections, whether the window, a template or the command line plans it.
inline constexpr int kMaxSections = 10;
inline constexpr int kMaxSheetExercises = kCountBox.highest;

// A plan that is today's sheet: one section without a heading, one copy. It is generated and
// written exactly as the window's own options are, byte for byte.
inline bool IsPlainSheet(const SheetPlan& plan) {
  return plan.sections.size() == 1 && plan.sections.front().heading.empty() && plan.copies == 1 &&
         plan.answerQr == AnswerQr::None && plan.title.empty();
}

// How an exercise is labelled where it is printed: the page of its copy it stands on (from 1)
// and the number it carries there.
struct ExerciseLabel {
  int page = 1;
  int number = 1;
  bool operator==(const ExerciseLabel&) const = default;
};
// The labels of a copy's exercises, by section and exercise.
using SheetLabels = std::vector<std::vector<ExerciseLabel>>;

// One generated section of a copy.
struct SheetSection {
  std::string heading;  // empty: no heading line
  GeneratedWorksheet worksheet;
  int firstNumber = 1;  // the number its first exercise carries on the sheet
};

// One generated copy of a sheet, as every writer receives it.
struct SectionedSheet {
  std::vector<SheetSection> sections;
  std::string title;        // over the header, with a 班级 blank; empty: neither
  std::string sheetNumber;  // 卷号, shown on every page; it encodes the copy's seed and the plan
  Numbering numbering = Numbering::Continuous;
  ExportKind exportKind = ExportKind::Workbook;
  bool answers = false;
  bool renumberPerPage = true;
  AnswerQr answerQr = AnswerQr::None;
  // The seed its number encodes, and the plan it was made from as a sheet template writes it:
  // a file that prints the number carries both, so that its answers can be rebuilt on another
  // machine. The plan is empty for a copy put together by hand; such a file carries nothing.
  std::uint32_t seed = 0;
  std::string planJson;
};

}  // namespace tandrel::sections
