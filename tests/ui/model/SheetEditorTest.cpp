/*
 * Tests SheetEditor, the model that builds a sheet from sections. Each section comes from a preset
 * id and window choices, and it gets a default heading from its place, kind and count. A heading
 * is fixed only when written by hand with text different from the default; every other heading is
 * worked out again whenever sections are added, moved, removed or given a new source. The tests
 * also check that Plan and Load carry the whole sheet both ways, that the plan survives the
 * template text, that Problem names what stops the sheet, and that copies and answer placement
 * stay within their rules.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sections/PlanText.h"
#include "sections/SheetGeneration.h"
#include "sections/SheetTemplate.h"
#include "support/RecordingDialogs.h"
#include "ui/model/SheetEditor.h"

namespace tandrel {
namespace {

using sections::AnswerPlacement;
using sections::Numbering;

// Builds window choices from a count as typed, a blank mode given by its index in BlankMode, and
// the vertical flag; every other field keeps its WindowChoices default.
WindowChoices Choices(const std::string& count, int blankIndex = 0, bool vertical = false) {
  WindowChoices choices;
  choices.countText = count;
  // The cast takes blankIndex as a BlankMode value as it stands; these tests pass indexes 0 to 4.
  choices.blank = static_cast<BlankMode>(blankIndex);
  choices.vertical = vertical;
  return choices;
}

// Reads the headings through Plan(), so a default heading shows as the editor works it out now,
// for the section's current place.
std::vector<std::string> Headings(const SheetEditor& editor) {
  std::vector<std::string> headings;
  for (const auto& section : editor.Plan().sections) headings.push_back(section.heading);
  return headings;
}

// 口算 40, 填空 20, 竖式 10, in this order.
SheetEditor ThreeSections() {
  // Each Add goes to the end here, because the section just added is selected and the next one
  // goes after it.
  SheetEditor editor;
  editor.Add("", Choices("40"));
  // Blank index 1 makes a fill-in section, so its default heading says 填空.
  editor.Add("", Choices("20", 1));
  // Vertical makes it a 竖式 section even though its blank index is 0.
  editor.Add("", Choices("10", 0, true));
  return editor;
}

TEST(SheetEditor, DefaultHeadingsFollowPlaceKindAndCount) {
  struct Case {
    const char* what;
    int position;
    WindowChoices choices;
    const char* heading;
    // Overrides that take the place of the preset's own form or blank place when the heading is
    // worked out.
    kinds::PresetOverrides overrides = {};  // over a preset's own
  };
  // The place numeral is one more than the zero-based position, so 9 gives 十, 10 gives 十一 and 19
  // gives 二十. A count the box would not keep, such as "0", shows as 1000.
  const std::vector<Case> cases{
      {"calculation", 0, Choices("40"), "一、口算（40题）"},
      {"blank", 1, Choices("20", 4), "二、填空（20题）"},
      {"vertical wins over blank", 2, Choices("10", 2, true), "三、竖式（10题）"},
      {"tenth place", 9, Choices("1000"), "十、口算（1000题）"},
      {"a count the box would not keep", 10, Choices("0"), "十一、口算（1000题）"},
      {"twentieth", 19, Choices("7"), "二十、口算（7题）"},
      {"a preset's step lines", 0, Choices("10"), "一、脱式（10题）", {PracticeForm::StepLines}},
      {"a preset's written form", 0, Choices("10"), "一、竖式（10题）", {PracticeForm::Written}},
      {"a preset's fill-in",
       0,
       Choices("10"),
       "一、填空（10题）",
       {std::nullopt, kinds::BlankPlace::First}},
  };
  for (const Case& c : cases) {
    // The section given here has empty strings for its first two fields, so only its place,
    // choices and overrides decide the heading.
    EXPECT_EQ(DefaultHeading(c.position, {"", "", c.choices, c.overrides}), c.heading) << c.what;
  }
}

// A count the window's box would not keep: the heading, the exercises made, the template and
// the sheet number all take what the window's Start makes of it.
TEST(SheetEditor, ASectionMakesAsManyExercisesAsItsHeadingSays) {
  struct Case {
    const char* countText;
    int count;
  };
  // Counts below 1, above 1000 or empty all become 1000, and "0100" reads as 100, so each case
  // gives the number that every later check must agree on.
  for (const Case& c :
       {Case{"0", 1000}, Case{"-5", 1000}, Case{"", 1000}, Case{"1001", 1000}, Case{"0100", 100}}) {
    SheetEditor editor;
    // Add returns true while there is room for another section.
    ASSERT_TRUE(editor.Add("", Choices(c.countText)));
    const sections::SheetPlan plan = editor.Plan();
    EXPECT_EQ(plan.sections[0].heading, "一、口算（" + std::to_string(c.count) + "题）")
        << c.countText;
    // TotalCount uses the same corrected count as the heading does.
    EXPECT_EQ(editor.TotalCount(), c.count) << c.countText;

    test_support::RecordingDialogs dialogs;
    NullProgress progress;
    // Generating from the plan must make exactly the corrected count of exercises in the first
    // section of the first copy.
    const auto copies = sections::GenerateCopies(plan, nullptr, 5, dialogs, progress);
    ASSERT_TRUE(copies) << c.countText;
    EXPECT_EQ(copies->at(0).sections[0].worksheet.exercises.size(),
              static_cast<std::size_t>(c.count))
        << c.countText;

    // Writes the plan as template JSON and reads it back; an empty error string means the read
    // succeeded.
    const sections::TemplateLoad reread =
        sections::ParseSheetTemplate(sections::SheetTemplateJson(plan), nullptr, {});
    ASSERT_EQ(reread.error, "");
    // The template stores the corrected count, so "0100" comes back as "100" and "0" comes back as
    // "1000".
    EXPECT_EQ(reread.plan.sections[0].choices.countText, std::to_string(c.count)) << c.countText;
    // Comparing the canonical text shows that the round trip changed nothing else in the plan.
    EXPECT_EQ(sections::CanonicalPlanText(reread.plan), sections::CanonicalPlanText(plan))
        << c.countText;
  }
}

// Default headings follow a section's place, kind and count; a heading written by hand keeps its
// text.
TEST(SheetEditor, UnwrittenHeadingsRenumberWhenSectionsMoveAndGo) {
  SheetEditor editor = ThreeSections();
  EXPECT_EQ(Headings(editor),
            (std::vector<std::string>{"一、口算（40题）", "二、填空（20题）", "三、竖式（10题）"}));

  editor.Select(1);
  // A heading written by hand with text other than the default is kept from now on and no longer
  // follows the section's place.
  ASSERT_TRUE(editor.SetSelectedHeading("二、看谁填得快"));
  editor.Select(2);
  // Moving the third section up swaps it with the second, and the selection follows it to index 1.
  // Its default becomes 二、, while the written heading keeps its 二、 even though it now sits third.
  ASSERT_TRUE(editor.MoveSelectedUp());
  EXPECT_EQ(editor.Selected(), 1);
  EXPECT_EQ(Headings(editor),
            (std::vector<std::string>{"一、口算（40题）", "二、竖式（10题）", "二、看谁填得快"}));

  editor.Select(0);
  // After the first section is removed the selection stays at index 0, which now holds the former
  // second section, and the default headings renumber.
  ASSERT_TRUE(editor.RemoveSelected());
  EXPECT_EQ(editor.Selected(), 0);
  EXPECT_EQ(Headings(editor), (std::vector<std::string>{"一、竖式（10题）", "二、看谁填得快"}));

  // A new source renews a default heading only.
  ASSERT_TRUE(editor.ReplaceSelectedSource("", Choices("25")));
  editor.Select(1);
  // The written heading keeps its text even though the count behind it changes to 30. The first
  // section, whose heading was a default, now reads 口算（25题）.
  ASSERT_TRUE(editor.ReplaceSelectedSource("", Choices("30")));
  EXPECT_EQ(Headings(editor), (std::vector<std::string>{"一、口算（25题）", "二、看谁填得快"}));

  // Writing the default out again, or resetting, makes the heading follow once more.
  ASSERT_TRUE(editor.ResetSelectedHeading());
  // Reset marks the heading unwritten, so it is worked out again from place, kind and new count.
  EXPECT_FALSE(editor.HeadingWritten(1));
  EXPECT_EQ(editor.Section(1).heading, "二、口算（30题）");
  editor.Select(0);
  // Writing text equal to the current default counts as not written, so this heading keeps
  // following its section.
  ASSERT_TRUE(editor.SetSelectedHeading("一、口算（25题）"));
  EXPECT_FALSE(editor.HeadingWritten(0));

  // An empty heading is a choice: no heading line.
  ASSERT_TRUE(editor.SetSelectedHeading(""));
  // An empty heading counts as written and stays empty when moved, while the other section's
  // default renumbers to 一.
  ASSERT_TRUE(editor.MoveSelectedDown());
  EXPECT_EQ(Headings(editor), (std::vector<std::string>{"一、口算（30题）", ""}));
}

// Add inserts after the selection, or at the end when nothing is selected, and selects the new
// section.
TEST(SheetEditor, AddGoesAfterTheSelectionAndTheEdgesRefuse) {
  SheetEditor editor;
  // With no section there is nothing selected, so every operation on the selection returns false.
  EXPECT_FALSE(editor.RemoveSelected());
  EXPECT_FALSE(editor.MoveSelectedUp());
  EXPECT_FALSE(editor.SetSelectedHeading("x"));

  editor.Add("", Choices("1"));
  editor.Add("", Choices("2"));
  editor.Select(0);
  editor.Add("", Choices("3"));
  EXPECT_EQ(editor.Selected(), 1);
  // The section added while index 0 was selected went in at index 1 and carries its own count of
  // 3.
  EXPECT_EQ(SectionCount(editor.Section(1)), 3);
  // Clearing the selection makes the next Add go to the end, at index 3.
  editor.Select(std::nullopt);
  editor.Add("", Choices("4"));
  EXPECT_EQ(editor.Selected(), 3);
  // The last section cannot move down and the first cannot move up; both calls return false.
  EXPECT_FALSE(editor.MoveSelectedDown());
  editor.Select(0);
  EXPECT_FALSE(editor.MoveSelectedUp());
  // Selecting an index past the end clears the selection instead of keeping the old one.
  editor.Select(7);
  EXPECT_EQ(editor.Selected(), std::nullopt);

  while (editor.SectionCount() < kMaxSections) ASSERT_TRUE(editor.Add("", Choices("1")));
  // Once kMaxSections sections exist, Add refuses.
  EXPECT_FALSE(editor.Add("", Choices("1")));

  // Removing the last section selects the one before it; the last of all leaves none.
  editor.Select(kMaxSections - 1);
  ASSERT_TRUE(editor.RemoveSelected());
  // Removing the last section selects the one before it, so the next loop keeps finding a
  // selection until no sections are left.
  EXPECT_EQ(editor.Selected(), kMaxSections - 2);
  while (editor.RemoveSelected()) {
  }
  EXPECT_EQ(editor.SectionCount(), 0);
  EXPECT_EQ(editor.Selected(), std::nullopt);
}

// Each row builds sections from counts. When withoutOperation is set, the selected section, which
// is the last one added, loses its only operation.
TEST(SheetEditor, ProblemsThatStopTheSheet) {
  struct Case {
    const char* what;
    std::vector<std::string> counts;
    bool withoutOperation;
    std::optional<std::string> problem;
  };
  // The limit is 1000 exercises across all sections: 600 and 400 pass, 600 and 401 report a total
  // of 1001. Section numbers in the messages start at 1.
  const std::vector<Case> cases{
      {"no section", {}, false, "还没有分组：请先在主窗口选好题目，再按“添加”"},
      {"exactly the limit", {"600", "400"}, false, std::nullopt},
      {"one over the limit", {"600", "401"}, false, "一份最多 1000 题，现在各组合计 1001 题"},
      {"no operation", {"10", "10"}, true, "第2组没有选择运算"},
  };
  for (const Case& c : cases) {
    SheetEditor editor;
    for (const std::string& count : c.counts) editor.Add("", Choices(count));
    if (c.withoutOperation) {
      WindowChoices none = Choices("10");
      // Clearing add, the only operation the default choices turn on, leaves the second section
      // with no operation.
      none.add = false;
      ASSERT_TRUE(editor.ReplaceSelectedSource("", none));
    }
    EXPECT_EQ(editor.Problem(), c.problem) << c.what;
  }
  // A preset brings its own operations.
  SheetEditor preset;
  WindowChoices none = Choices("10");
  none.add = false;
  // With a preset id, choices without an operation are not a problem, because the preset brings
  // its own.
  preset.Add("nine", none);
  EXPECT_EQ(preset.Problem(), std::nullopt);
  // A heading the text file cannot write stops the sheet and says which character.
  SheetEditor heading;
  heading.Add("", Choices("10"));
  heading.Add("", Choices("10"));
  // Problem checks each heading against GBK, which the text file is written in, and names the
  // character and the section by its number starting at 1.
  ASSERT_TRUE(heading.SetSelectedHeading("二、口算😀"));
  EXPECT_EQ(heading.Problem(),
            "第2组的标题中有“😀”，文本文件写不出这个字（GBK 编码里没有），请换一个字");
  ASSERT_TRUE(heading.SetSelectedHeading("二、口算"));
  EXPECT_EQ(heading.Problem(), std::nullopt);
  // So does a title the text file cannot write, or one that is too long for the header.
  heading.SetTitle("期末😀");
  EXPECT_EQ(heading.Problem(), "试卷标题“期末😀”中的“😀”不能写进文本文件（GBK 编码里没有这个字）");
  // A title one character longer than kMaxTitleLength is refused; the message gives that limit as
  // 30 characters.
  heading.SetTitle(std::string(sections::kMaxTitleLength + 1, 'x'));
  EXPECT_EQ(heading.Problem(), "试卷标题应为一行文字，至多 30 个字");
  heading.SetTitle("期末复习");
  EXPECT_EQ(heading.Problem(), std::nullopt);
}

// SetCopies keeps the copies within 1 to 100 and returns the kept value, which Plan carries too.
TEST(SheetEditor, CopiesStayWithinTheirRange) {
  SheetEditor editor;
  for (const auto& [asked, kept] : std::vector<std::pair<int, int>>{
           {0, 1}, {-5, 1}, {1, 1}, {37, 37}, {100, 100}, {101, 100}}) {
    EXPECT_EQ(editor.SetCopies(asked), kept) << asked;
    EXPECT_EQ(editor.Plan().copies, kept) << asked;
  }
  sections::SheetPlan plan;
  plan.copies = 500;
  // Load keeps copies in the same range, so 500 from a plan becomes 100.
  editor.Load(plan);
  EXPECT_EQ(editor.Copies(), 100);
}

TEST(SheetEditor, PlanCarriesTheSheetAndLoadTakesItBack) {
  SheetEditor editor = ThreeSections();
  editor.Select(1);
  editor.SetSelectedHeading("二、填空");
  editor.SetNumbering(Numbering::PerSection);
  editor.SetCopies(30);
  editor.SetExport(ExportKind::Pdf);
  editor.SetAnswers(true);
  editor.SetAnswerPlacement(AnswerPlacement::AfterEachCopy);
  editor.SetRenumberPerPage(false);
  editor.Select(0);
  // Section 0's heading was a default, so the new source with preset "nine" and count 8 renews it
  // to 口算（8题）.
  editor.ReplaceSelectedSource("nine", Choices("8"));

  const sections::SheetPlan plan = editor.Plan();
  ASSERT_EQ(plan.sections.size(), 3u);
  EXPECT_EQ(plan.sections[0].presetId, "nine");
  EXPECT_EQ(plan.sections[0].heading, "一、口算（8题）");
  EXPECT_EQ(plan.sections[1].heading, "二、填空");
  EXPECT_TRUE(plan.sections[2].choices.vertical);
  EXPECT_EQ(plan.numbering, Numbering::PerSection);
  EXPECT_EQ(plan.copies, 30);
  EXPECT_EQ(plan.exportKind, ExportKind::Pdf);
  EXPECT_TRUE(plan.answers);
  EXPECT_EQ(plan.answerPlacement, AnswerPlacement::AfterEachCopy);
  EXPECT_FALSE(plan.renumberPerPage);
  // TotalCount adds the counts of all sections for one copy: 8 + 20 + 10 = 38.
  EXPECT_EQ(editor.TotalCount(), 8 + 20 + 10);

  SheetEditor loaded;
  // Load selects the first section, and it marks a heading written only if it differs from the
  // default for its place and section.
  loaded.Load(plan);
  EXPECT_EQ(loaded.Selected(), 0);
  EXPECT_EQ(Headings(loaded), Headings(editor));
  EXPECT_FALSE(loaded.HeadingWritten(0));
  EXPECT_TRUE(loaded.HeadingWritten(1));
  EXPECT_EQ(loaded.Copies(), 30);
  // The plan asks for PDF with answers, so answer placement applies after loading.
  EXPECT_TRUE(loaded.AnswerPlacementApplies());
  // Headings read as defaults follow their sections from now on; a written one stays.
  loaded.Select(2);
  // Two moves take the vertical section to the top. The headings read as defaults renumber, while
  // the written 二、填空 keeps its text.
  loaded.MoveSelectedUp();
  loaded.MoveSelectedUp();
  EXPECT_EQ(Headings(loaded),
            (std::vector<std::string>{"一、竖式（10题）", "二、口算（8题）", "二、填空"}));
}

// A plain sheet here has one section with an empty heading, one copy and no title; a heading, more
// copies or a title each make it a sheet of sections.
TEST(SheetEditor, OneSectionWithoutHeadingIsThePlainSheet) {
  SheetEditor editor;
  editor.Add("", Choices("40"));
  EXPECT_FALSE(sections::IsPlainSheet(editor.Plan()));
  editor.SetSelectedHeading("");
  EXPECT_TRUE(sections::IsPlainSheet(editor.Plan()));
  editor.SetCopies(2);
  EXPECT_FALSE(sections::IsPlainSheet(editor.Plan()));
  // A title is printed only by the writers of sheets.
  editor.SetCopies(1);
  editor.SetTitle("期末复习");
  EXPECT_EQ(editor.Plan().title, "期末复习");
  EXPECT_FALSE(sections::IsPlainSheet(editor.Plan()));
}

// Renumbering on every page wins over numbering through the sections, and the caption says so.
TEST(SheetEditor, RenumberingPerPageShowsWhatContinuousNumbersBecome) {
  // The caption depends only on the renumber-per-page flag.
  SheetEditor editor;
  editor.SetRenumberPerPage(false);
  EXPECT_EQ(editor.ContinuousCaption(), "各组连续编号");
  editor.SetRenumberPerPage(true);
  EXPECT_EQ(editor.ContinuousCaption(), "各组连续编号（每页从 1 起）");
}

// Answer placement applies only to PDF with answers on; any other export kind, or PDF without
// answers, turns it off.
TEST(SheetEditor, AnswerPlacementOnlyForPdfWithAnswers) {
  SheetEditor editor;
  for (const auto& [kind, answers, applies] :
       std::vector<std::tuple<ExportKind, bool, bool>>{{ExportKind::Pdf, true, true},
                                                       {ExportKind::Pdf, false, false},
                                                       {ExportKind::Text, true, false},
                                                       {ExportKind::Workbook, true, false}}) {
    editor.SetExport(kind);
    editor.SetAnswers(answers);
    EXPECT_EQ(editor.AnswerPlacementApplies(), applies);
  }
}

// A summary lists the operations with their ranges, the form, the blank place, the count and the
// per-row value. A preset's label takes the place of the operations, and with an empty label the
// preset id shows instead, as with "gone".
TEST(SheetEditor, SummaryTellsSectionsApart) {
  WindowChoices mixed = Choices("60", 3, false);
  mixed.subtract = true;
  mixed.operands = Operands::Three;
  mixed.mixed = true;
  // Per-row text "3" shows as 每行3题; the default choices show 4 per row.
  mixed.perRowText = "3";
  EXPECT_EQ(SectionSummary({"", "", mixed}, ""),
            "20以内加法、10以内减法，三个数混合运算，第三填空，60题，每行3题");
  WindowChoices products = Choices("30");
  products.add = false;
  products.multiply = true;
  products.mul = {"2", "1", false, 3};
  products.divide = true;
  products.div = {"2", "1", true, 3};
  EXPECT_EQ(SectionSummary({"", "", products}, ""),
            "乘法（2位数×1位数）、除法（随机3位数以内），30题，每行4题");
  WindowChoices vertical = Choices("20", 0, true);
  EXPECT_EQ(SectionSummary({"", "nine", vertical}, "9加几"), "9加几，20题，每行4题，竖式");
  EXPECT_EQ(SectionSummary({"", "gone", vertical}, ""), "gone，20题，每行4题，竖式");
  const WindowChoices rows = Choices("20", 0, false);
  // The overrides' blank place shows as 第二填空 even though the choices themselves are plain
  // calculation.
  EXPECT_EQ(
      SectionSummary({"", "nine", rows, {PracticeForm::Row, kinds::BlankPlace::Second}}, "9加几"),
      "9加几，第二填空，20题，每行4题");
  EXPECT_EQ(
      SectionSummary({"", "nine", rows, {std::nullopt, kinds::BlankPlace::AnyNumber}}, "9加几"),
      "9加几，任一填空，20题，每行4题");
  // A StepLines override shows as 脱式计算.
  EXPECT_EQ(SectionSummary({"", "chain", rows, {PracticeForm::StepLines}}, "连加连减"),
            "连加连减，脱式计算，20题，每行4题");
}

}  // namespace
}  // namespace tandrel
