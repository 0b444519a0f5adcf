#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generation/BoxLimits.h"
#include "sections/SectionedSheet.h"

namespace tandrel {

using sections::kMaxHeadingLength;
using sections::kMaxSections;
using sections::kMaxSheetExercises;

// The number of exercises a section asks for: as many as the window's Start makes of its count
// (ExerciseCount), 1 to 1000.
int SectionCount(const sections::SectionPlan& section);
// "口算", "填空" or "竖式": what the section asks the child to do.
std::string SectionKindWord(const sections::SectionPlan& section);
// "一、口算（40题）": the heading a section gets at `position` (0 for the first) until the user
// writes another.
std::string DefaultHeading(int position, const sections::SectionPlan& section);
// A line that tells sections apart in the list: the preset's caption or the operations with
// their number ranges, the form, the count and the layout.
std::string SectionSummary(const sections::SectionPlan& section, std::string_view presetCaption);

// The sheet the 分组 editor builds: a list of sections, one of them selected, and what holds
// for the whole sheet. A heading the user has not written follows the section's place and
// count; one the user wrote stays as written. No toolkit: the dialog shows it.
class SheetEditor {
 public:
  int SectionCount() const { return static_cast<int>(m_sections.size()); }
  const sections::SectionPlan& Section(int index) const;
  bool HeadingWritten(int index) const;
  std::optional<int> Selected() const { return m_selected; }
  void Select(std::optional<int> index);

  // Adds a section after the selected one (at the end when none is) and selects it; false when
  // the sheet has kMaxSections already. `overrides` are the blank and form chosen over a
  // preset's own.
  bool Add(std::string presetId, WindowChoices choices, kinds::PresetOverrides overrides = {});
  bool RemoveSelected();
  bool MoveSelectedUp();
  bool MoveSelectedDown();
  // The selected section takes another source ("用当前选项").
  bool ReplaceSelectedSource(std::string presetId, WindowChoices choices,
                             kinds::PresetOverrides overrides = {});
  // The heading the user wrote; the default one, or writing it out again, makes it follow the
  // section again. An empty heading leaves the section without a heading line.
  bool SetSelectedHeading(std::string heading);
  bool ResetSelectedHeading();

  // The sheet's title; with one the header also asks for the 班级.
  const std::string& Title() const { return m_sheet.title; }
  void SetTitle(std::string title) { m_sheet.title = std::move(title); }

  sections::Numbering Numbering() const { return m_sheet.numbering; }
  void SetNumbering(sections::Numbering numbering) { m_sheet.numbering = numbering; }
  int Copies() const { return m_sheet.copies; }
  // Kept within 1 to kMaxCopies; returns what was kept.
  int SetCopies(int copies);
  sections::AnswerPlacement AnswerPlacement() const { return m_sheet.answerPlacement; }
  void SetAnswerPlacement(sections::AnswerPlacement placement) {
    m_sheet.answerPlacement = placement;
  }
  ExportKind Export() const { return m_sheet.exportKind; }
  void SetExport(ExportKind kind) { m_sheet.exportKind = kind; }
  bool Answers() const { return m_sheet.answers; }
  void SetAnswers(bool answers) { m_sheet.answers = answers; }
  sections::AnswerQr AnswerQr() const { return m_sheet.answerQr; }
  void SetAnswerQr(sections::AnswerQr place) { m_sheet.answerQr = place; }
  // A QR code of the answers is drawn in PDFs only.
  bool AnswerQrApplies() const { return m_sheet.exportKind == ExportKind::Pdf; }
  bool RenumberPerPage() const { return m_sheet.renumberPerPage; }
  void SetRenumberPerPage(bool renumber) { m_sheet.renumberPerPage = renumber; }
  // "各组连续编号", or with 每页题目重新计数 ticked, which wins, what it then means: the numbers
  // run on through the sections of a page and start again on the next.
  std::string ContinuousCaption() const;
  // Where the answers go matters only for a PDF with answers: the other formats write each
  // copy with its own answers.
  bool AnswerPlacementApplies() const;

  // Exercises of one copy, over all sections.
  int TotalCount() const;
  // Why the sheet cannot be made now, or nothing when it can.
  std::optional<std::string> Problem() const;

  // The plan the generation and the template file take.
  sections::SheetPlan Plan() const;
  // Takes a plan read from a template; a heading equal to its default follows the section.
  void Load(const sections::SheetPlan& plan);

 private:
  struct EditedSection {
    sections::SectionPlan plan;
    bool headingWritten = false;
  };
  // The headings nobody wrote follow their sections' places and counts.
  void RenewDefaultHeadings();

  std::vector<EditedSection> m_sections;
  std::optional<int> m_selected;
  sections::SheetPlan m_sheet;  // everything but the sections
};

}  // namespace tandrel
