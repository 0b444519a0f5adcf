/*
 * Builds the sections of a sectioned sheet and the texts that name them. Free functions derive a
 * section's count, kind word, default heading and list summary from its SectionPlan. SheetEditor
 * keeps EditedSection entries (a plan plus whether the user wrote its heading), an optional
 * selected index, and a SheetPlan holding the sheet-wide settings. Each edit that changes order,
 * count or source ends with RenewDefaultHeadings, so unwritten headings follow their place. Plan
 * joins the sections back into one SheetPlan, which Problem checks and generation takes.
 */
#include "ui/model/SheetEditor.h"

#include <algorithm>
#include <array>

#include "files/GbkText.h"
#include "generation/BoxLimits.h"
#include "generation/Captions.h"
#include "generation/NumberText.h"
#include "generation/StartRule.h"
#include "sections/SheetGeneration.h"
#include "sections/SheetTemplate.h"

namespace tandrel {

namespace {

using sections::SectionPlan;

// A blank other than the result: the section asks numbers to be filled in.
bool HasBlankToFill(const WindowChoices& choices) {
  // A missing blank counts as Calculation, so it asks nothing to be filled in.
  return choices.blank.value_or(BlankMode::Calculation) != BlankMode::Calculation;
}

// 1 to 99 as Chinese numerals: 一, 十, 十一, 二十, 二十一.
std::string ChineseNumber(int number) {
  static constexpr std::array<std::string_view, 10> kDigits{"",   "一", "二", "三", "四",
                                                            "五", "六", "七", "八", "九"};
  // 7 gives 七; 10 gives 十 (tens 1 writes no digit before 十); 21 gives 二十一. kDigits[0] is empty, so
  // a units digit of 0 adds nothing.
  const int tens = number / 10;
  const int units = number % 10;
  std::string text;
  if (tens > 1) text += kDigits[static_cast<std::size_t>(tens)];
  if (tens > 0) text += "十";
  text += kDigits[static_cast<std::size_t>(units)];
  return text;
}

// "2位数×1位数", "随机3位数以内": the digits a multiplication or division takes.
std::string DigitsRange(const DigitBoxes& digits, std::string_view sign) {
  // A random range uses only randomDigits; otherwise the two digit texts are joined by the sign.
  if (digits.random) return "随机" + Digits(digits.randomDigits) + "位数以内";
  return digits.first + "位数" + std::string(sign) + digits.second + "位数";
}

// The operations with their ranges: "20以内加法、10以内减法、乘法（2位数×1位数）".
std::string Operations(const WindowChoices& choices) {
  // The order is fixed (addition, subtraction, multiplication, division); unticked ones are
  // skipped and the rest are joined with 、.
  const std::array<std::pair<bool, std::string>, 4> operations{{
      {choices.add, choices.addLimitText + "以内" + std::string(kAdditionCaption)},
      {choices.subtract, choices.subLimitText + "以内" + std::string(kSubtractionCaption)},
      {choices.multiply,
       std::string(kMultiplicationCaption) + "（" + DigitsRange(choices.mul, "×") + "）"},
      {choices.divide, std::string(kDivisionCaption) + "（" + DigitsRange(choices.div, "÷") + "）"},
  }};
  std::string text;
  for (const auto& [ticked, caption] : operations) {
    if (!ticked) continue;
    if (!text.empty()) text += "、";
    text += caption;
  }
  return text;
}

}  // namespace

// Reads the count text the same way the window's Start does, so the editor and a single run agree.
int SectionCount(const SectionPlan& section) { return ExerciseCount(section.choices.countText); }

std::string SectionKindWord(const SectionPlan& section) {
  const kinds::PresetOverrides& overrides = section.overrides;
  // Checks run in order of precedence: step lines, then a vertical or written form, then a preset
  // blank other than the result, then the window's blank. A vertical section with a blank
  // therefore reads 竖式.
  if (overrides.form == PracticeForm::StepLines) return "脱式";
  if (section.choices.vertical || overrides.form == PracticeForm::Written) return "竖式";
  if (overrides.blank && *overrides.blank != kinds::BlankPlace::Result) return "填空";
  if (HasBlankToFill(section.choices)) return "填空";
  return "口算";
}

std::string DefaultHeading(int position, const SectionPlan& section) {
  // Position 0 with 40 exercises of plain calculation gives "一、口算（40题）".
  return ChineseNumber(position + 1) + "、" + SectionKindWord(section) + "（" +
         Digits(SectionCount(section)) + "题）";
}

namespace {

// "，第二填空" and "，脱式计算": the blank and form chosen over a preset's own.
std::string PresetChoicesSummary(const kinds::PresetOverrides& overrides) {
  std::string text;
  if (overrides.blank && *overrides.blank != kinds::BlankPlace::Result) {
    // An index beyond the blank captions reads "任一填空".
    const std::size_t index = *kinds::WordIndexOf(kinds::kBlankWords, *overrides.blank);
    text += "，";
    text += index < kBlankCaptions.size() ? BlankCaption(static_cast<int>(index)) : "任一填空";
  }
  // A form with an empty name adds nothing.
  if (const std::string form = kinds::FormName(overrides.form); !form.empty()) text += "，" + form;
  return text;
}

}  // namespace

std::string SectionSummary(const SectionPlan& section, std::string_view presetCaption) {
  const WindowChoices& choices = section.choices;
  std::string text;
  if (!section.presetId.empty()) {
    // Without a caption, the preset id names the section.
    text = presetCaption.empty() ? section.presetId : std::string(presetCaption);
    text += PresetChoicesSummary(section.overrides);
  } else {
    text = AnyOperation(choices) ? Operations(choices) : std::string("没有选择运算");
    if (choices.operands == Operands::Three)
      text += choices.mixed ? "，三个数混合运算" : "，三个数";
    if (HasBlankToFill(choices)) text += "，" + BlankCaption(static_cast<int>(*choices.blank));
  }
  // Count and layout are added for preset and window sections alike; the per-row text always comes
  // from the choices.
  text += "，" + Digits(SectionCount(section)) + "题，每行" + choices.perRowText + "题";
  if (choices.vertical) text += "，竖式";
  return text;
}

const SectionPlan& SheetEditor::Section(int index) const {
  // at() throws std::out_of_range for an index outside the list.
  return m_sections.at(static_cast<std::size_t>(index)).plan;
}

bool SheetEditor::HeadingWritten(int index) const {
  return m_sections.at(static_cast<std::size_t>(index)).headingWritten;
}

void SheetEditor::Select(std::optional<int> index) {
  // An index outside the list clears the selection: Select(5) with three sections selects nothing.
  m_selected = index && *index >= 0 && *index < SectionCount() ? index : std::nullopt;
}

bool SheetEditor::Add(std::string presetId, WindowChoices choices,
                      kinds::PresetOverrides overrides) {
  if (SectionCount() >= kMaxSections) return false;
  // With three sections and index 1 selected, the new one goes in at 2 and the old index 2 moves
  // to 3.
  const int at = m_selected ? *m_selected + 1 : SectionCount();
  m_sections.insert(
      m_sections.begin() + at,
      EditedSection{SectionPlan{{}, std::move(presetId), std::move(choices), overrides}});
  m_selected = at;
  // Insertion shifts every later section's place, so their default numbers must be rewritten.
  RenewDefaultHeadings();
  return true;
}

bool SheetEditor::RemoveSelected() {
  if (!m_selected) return false;
  m_sections.erase(m_sections.begin() + *m_selected);
  // The next section takes the removed one's place in the selection, or the one before it.
  if (m_sections.empty()) {
    m_selected.reset();
  } else {
    // Removing index 2 of three leaves two sections, and min(2, 1) selects the new last one.
    m_selected = std::min(*m_selected, SectionCount() - 1);
  }
  RenewDefaultHeadings();
  return true;
}

bool SheetEditor::MoveSelectedUp() {
  if (!m_selected || *m_selected == 0) return false;
  // Swapping whole entries moves headingWritten along with its plan, so a written heading stays
  // with its section.
  std::swap(m_sections[static_cast<std::size_t>(*m_selected)],
            m_sections[static_cast<std::size_t>(*m_selected - 1)]);
  --*m_selected;
  // Two unwritten headings that swap places trade 一 and 二.
  RenewDefaultHeadings();
  return true;
}

bool SheetEditor::MoveSelectedDown() {
  if (!m_selected || *m_selected + 1 >= SectionCount()) return false;
  std::swap(m_sections[static_cast<std::size_t>(*m_selected)],
            m_sections[static_cast<std::size_t>(*m_selected + 1)]);
  ++*m_selected;
  RenewDefaultHeadings();
  return true;
}

bool SheetEditor::ReplaceSelectedSource(std::string presetId, WindowChoices choices,
                                        kinds::PresetOverrides overrides) {
  if (!m_selected) return false;
  SectionPlan& plan = m_sections[static_cast<std::size_t>(*m_selected)].plan;
  plan.presetId = std::move(presetId);
  plan.choices = std::move(choices);
  plan.overrides = overrides;
  RenewDefaultHeadings();
  return true;
}

bool SheetEditor::SetSelectedHeading(std::string heading) {
  if (!m_selected) return false;
  EditedSection& section = m_sections[static_cast<std::size_t>(*m_selected)];
  // Compared with the default for the current place: writing the default out again makes the
  // heading follow. An empty heading differs from the default, so it counts as written and stays
  // empty.
  section.headingWritten = heading != DefaultHeading(*m_selected, section.plan);
  section.plan.heading = std::move(heading);
  return true;
}

bool SheetEditor::ResetSelectedHeading() {
  if (!m_selected) return false;
  // Clearing the flag lets the renewal below write the default back.
  m_sections[static_cast<std::size_t>(*m_selected)].headingWritten = false;
  RenewDefaultHeadings();
  return true;
}

int SheetEditor::SetCopies(int copies) {
  // 0 becomes 1; a value above kMaxCopies becomes kMaxCopies.
  m_sheet.copies = std::clamp(copies, 1, sections::kMaxCopies);
  return m_sheet.copies;
}

std::string SheetEditor::ContinuousCaption() const {
  return m_sheet.renumberPerPage ? "各组连续编号（每页从 1 起）" : "各组连续编号";
}

bool SheetEditor::AnswerPlacementApplies() const {
  return m_sheet.exportKind == ExportKind::Pdf && m_sheet.answers;
}

int SheetEditor::TotalCount() const { return sections::SheetExerciseCount(Plan()); }

std::optional<std::string> SheetEditor::Problem() const {
  // Checks go in order and the first problem wins: no sections, then per section a missing
  // operation or a heading character outside GBK, then the title, the QR placement, and finally
  // the size of the assembled plan.
  if (m_sections.empty()) return "还没有分组：请先在主窗口选好题目，再按“添加”";
  for (int i = 0; i < SectionCount(); ++i) {
    const SectionPlan& section = Section(i);
    if (section.presetId.empty() && !AnyOperation(section.choices)) {
      return "第" + Digits(i + 1) + "组没有选择运算";
    }
    if (const std::optional<QString> outside =
            FirstOutsideGbk(QString::fromStdString(section.heading))) {
      return "第" + Digits(i + 1) + "组的标题中有“" + outside->toStdString() +
             "”，文本文件写不出这个字（GBK 编码里没有），请换一个字";
    }
  }
  if (const std::optional<std::string> problem =
          sections::TitleProblem(m_sheet.title, FirstOutsideGbkUtf8)) {
    return "试卷标题" + *problem;
  }
  // A code under the answers needs answer pages of each copy.
  if (AnswerQrApplies() && m_sheet.answerQr == sections::AnswerQr::AnswerPages &&
      (!m_sheet.answers || m_sheet.answerPlacement == sections::AnswerPlacement::TeachersKey)) {
    return "答案二维码印在每份的答案之后：请勾选“附答案”，答案不放在“教师用答案”里";
  }
  return sections::SheetSizeProblem(Plan());
}

sections::SheetPlan SheetEditor::Plan() const {
  // The stored answerQr is kept in the editor and only dropped in the returned plan, so switching
  // back to PDF brings it back.
  sections::SheetPlan plan = m_sheet;
  plan.sections.clear();
  if (!AnswerQrApplies()) plan.answerQr = sections::AnswerQr::None;
  for (const EditedSection& section : m_sections) plan.sections.push_back(section.plan);
  return plan;
}

void SheetEditor::Load(const sections::SheetPlan& plan) {
  m_sheet = plan;
  m_sheet.sections.clear();
  // The template's copies go through the same clamp as user input.
  SetCopies(plan.copies);
  m_sections.clear();
  for (const SectionPlan& section : plan.sections) {
    const int position = SectionCount();
    m_sections.push_back(
        EditedSection{section, section.heading != DefaultHeading(position, section)});
  }
  // A loaded plan with sections starts with the first one selected.
  m_selected = m_sections.empty() ? std::nullopt : std::optional<int>(0);
}

void SheetEditor::RenewDefaultHeadings() {
  for (int i = 0; i < SectionCount(); ++i) {
    EditedSection& section = m_sections[static_cast<std::size_t>(i)];
    // Only unwritten headings change; written ones stay as the user left them.
    if (!section.headingWritten) section.plan.heading = DefaultHeading(i, section.plan);
  }
}

}  // namespace tandrel
