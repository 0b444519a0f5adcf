/*
 * Checks the JSON sheet-template format. SheetTemplateJson writes a SheetPlan, and
 * ParseSheetTemplate reads text back into a TemplateLoad that holds either a plan or an error
 * message; SaveSheetTemplate and LoadSheetTemplate do the same through a file. Round trips are
 * compared through CanonicalPlanText and by writing the read plan a second time. The other tests
 * cover defaults for a hand-written file, the limits on sections and exercises, and the message
 * for each kind of malformed field. On every refusal the returned plan has no sections.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "sections/PlanText.h"
#include "stores/CatalogueFiles.h"
#include "stores/SheetTemplateFiles.h"
#include "support/SheetPlans.h"

namespace tandrel::sections {
namespace {

// Loaded once by the function-local static and shared by every test in this file.
const kinds::Catalogue& BuiltIn() {
  static const kinds::CatalogueLoad load = kinds::LoadBuiltInCatalogue();
  return load.catalogue;
}

// Every choice away from the window's start-up state, so that a field lost on the way shows.
SheetPlan UnusualPlan() {
  // Starts from TwoSectionPlan so that its two headings are kept, then changes window choices on
  // section 0 only.
  SheetPlan plan = test_support::TwoSectionPlan();
  WindowChoices& choices = plan.sections[0].choices;
  choices.add = false;
  choices.multiply = true;
  choices.divide = true;
  choices.mixed = true;
  choices.operands = Operands::Three;
  choices.carry = CarryMode::OneDigit;
  choices.borrow = BorrowMode::RandomBorrow;
  choices.division = DivisionMode::Remainder;
  choices.addLimitText = "55";
  choices.subLimitText = "66";
  choices.mul.first = "2";
  choices.mul.second = "3";
  choices.div.first = "4";
  choices.div.second = "2";
  choices.mul.random = true;
  choices.div.random = true;
  choices.mul.randomDigits = 4;
  choices.div.randomDigits = 5;
  choices.blank = BlankMode::Random;
  choices.vertical = true;
  choices.noRepeat = true;
  // Adds a third section made from a preset, with its own per-row, vertical and overrides. This
  // way the preset id and override fields also go through the round trip.
  plan.sections.push_back(test_support::NinePlusSection(12));
  plan.sections.back().choices.perRowText = "5";
  plan.sections.back().choices.vertical = true;
  plan.sections.back().overrides = {PracticeForm::Row, kinds::BlankPlace::Second};
  // Sheet-wide fields are also moved away from their defaults, and the title holds non-ASCII text
  // and full-width brackets.
  plan.numbering = Numbering::PerSection;
  plan.copies = 42;
  plan.answerPlacement = AnswerPlacement::AfterEachCopy;
  plan.exportKind = ExportKind::Pdf;
  plan.answers = true;
  plan.renumberPerPage = false;
  plan.title = "二年级 期末复习（一）";
  return plan;
}

// Writing the read plan again must give byte-identical JSON, so writing is deterministic for a
// given plan. The field checks that follow spot-check single values.
TEST(SheetTemplate, ReadsBackWhatItWrote) {
  const SheetPlan plan = UnusualPlan();
  const std::string json = SheetTemplateJson(plan);
  const TemplateLoad load = ParseSheetTemplate(json, &BuiltIn());
  ASSERT_EQ(load.error, "");
  const SheetPlan& read = load.plan;
  EXPECT_EQ(CanonicalPlanText(read), CanonicalPlanText(plan));
  EXPECT_EQ(SheetTemplateJson(read), json);
  ASSERT_EQ(read.sections.size(), 3U);
  // This heading was never set by UnusualPlan; it comes from TwoSectionPlan and must survive the
  // round trip.
  EXPECT_EQ(read.sections[0].heading, "一、20以内加减");
  EXPECT_EQ(read.sections[2].presetId, "rj-1a-9-plus");
  EXPECT_EQ(read.sections[2].overrides,
            (kinds::PresetOverrides{PracticeForm::Row, kinds::BlankPlace::Second}));
  const WindowChoices& choices = read.sections[0].choices;
  EXPECT_EQ(choices.mul.randomDigits, 4);
  EXPECT_EQ(choices.div.randomDigits, 5);
  EXPECT_TRUE(choices.noRepeat);
  EXPECT_EQ(read.numbering, Numbering::PerSection);
  EXPECT_EQ(read.copies, 42);
  EXPECT_EQ(read.answerPlacement, AnswerPlacement::AfterEachCopy);
  EXPECT_EQ(read.exportKind, ExportKind::Pdf);
  EXPECT_TRUE(read.answers);
  EXPECT_FALSE(read.renumberPerPage);
  EXPECT_EQ(read.title, plan.title);
}

// SaveSheetTemplate returns nullopt on success and a value when the write fails, as it does for a
// path inside folders that do not exist. Loading a missing file gives an error holding the
// read-failure text. The file names are non-ASCII to cover path encoding.
TEST(SheetTemplate, SavesAFileThatLoadsAgain) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("卷.json"));
  const SheetPlan plan = UnusualPlan();
  ASSERT_EQ(SaveSheetTemplate(plan, path), std::nullopt);
  const TemplateLoad load = LoadSheetTemplate(path, &BuiltIn());
  ASSERT_EQ(load.error, "");
  EXPECT_EQ(CanonicalPlanText(load.plan), CanonicalPlanText(plan));
  EXPECT_NE(SaveSheetTemplate(plan, folder.filePath(QStringLiteral("无/此/文件夹.json"))),
            std::nullopt);
  const TemplateLoad missing = LoadSheetTemplate(folder.filePath("none.json"), &BuiltIn());
  EXPECT_NE(missing.error.find("无法读取"), std::string::npos);
}

// Only copies and the sections are given. Every other field must take the window's start-up value:
// Continuous numbering, Workbook export, and the default add limit. Listing "ops" turns on exactly
// the operations named and turns off the others. JSON numbers for limits and counts end up as the
// text of the matching box, for example 20 becomes "20".
TEST(SheetTemplate, AHandWrittenFileNeedsOnlyWhatDiffersFromTheWindow) {
  const std::string json = R"({
    "copies": 3,
    "sections": [
      { "heading": "一、口算", "ops": ["add", "sub"], "subLimit": 20, "subMode": "borrow",
        "count": 80 },
      { "preset": "rj-1a-9-plus", "count": 20 },
      { "preset": "rj-1a-chain-10", "form": "steps" },
      { "preset": "rj-1a-9-plus", "blank": "any" }
    ]
  })";
  const TemplateLoad load = ParseSheetTemplate(json, &BuiltIn());
  ASSERT_EQ(load.error, "");
  const SheetPlan& plan = load.plan;
  EXPECT_EQ(plan.copies, 3);
  EXPECT_EQ(plan.numbering, Numbering::Continuous);
  EXPECT_EQ(plan.exportKind, ExportKind::Workbook);
  ASSERT_EQ(plan.sections.size(), 4U);
  const WindowChoices& first = plan.sections[0].choices;
  EXPECT_TRUE(first.add && first.subtract && !first.multiply && !first.divide);
  EXPECT_EQ(first.subLimitText, "20");
  EXPECT_EQ(first.addLimitText, WindowChoices().addLimitText);
  EXPECT_EQ(first.borrow, BorrowMode::Borrow);
  EXPECT_EQ(first.countText, "80");
  EXPECT_EQ(plan.sections[1].heading, "");
  EXPECT_EQ(plan.sections[1].presetId, "rj-1a-9-plus");
  EXPECT_EQ(plan.sections[1].choices.countText, "20");
  // A preset keeps its own form and blank unless the section names them.
  EXPECT_EQ(plan.sections[1].overrides, kinds::PresetOverrides{});
  // Only the form was named, so the blank stays empty and the preset keeps its own.
  EXPECT_EQ(plan.sections[2].overrides, kinds::PresetOverrides{PracticeForm::StepLines});
  // Only the blank was named, so the form stays nullopt.
  EXPECT_EQ(plan.sections[3].overrides,
            (kinds::PresetOverrides{std::nullopt, kinds::BlankPlace::AnyNumber}));
}

// A copy holds what one worksheet of the window holds: 1000 exercises in at most 10 sections.
TEST(SheetTemplate, ACopyHoldsAtMostAWorksheetsExercisesInTenSections) {
  // Builds a template with sectionCount sections, each holding only a count. For example,
  // sections(2, 500) gives {"sections": [{"count": 500}, {"count": 500}]}.
  const auto sections = [](int sectionCount, int count) {
    std::string list;
    for (int i = 0; i < sectionCount; ++i)
      list += (i > 0 ? ", {\"count\": " : "{\"count\": ") + std::to_string(count) + '}';
    return "{\"sections\": [" + list + "]}";
  };
  struct Case {
    const char* name;
    std::string json;
    const char* refusal;  // empty: accepted
  };
  // 2 × 500 = 1000 is exactly the limit and is accepted, while 2 × 501 = 1002 is refused with the
  // total. Ten sections pass and eleven are refused. For 1000 × 1000, the section-count message is
  // the one reported, not the exercise total.
  const Case cases[] = {
      {"2 x 500", sections(2, 500), ""},
      {"2 x 501", sections(2, 501), "一份最多 1000 题，现在各组合计 1002 题"},
      {"10 x 100", sections(10, 100), ""},
      {"11 x 1", sections(11, 1), "“sections”最多列出 10 个分组，这里有 11 个"},
      {"1000 x 1000", sections(1000, 1000), "“sections”最多列出 10 个分组，这里有 1000 个"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TemplateLoad load = ParseSheetTemplate(c.json, &BuiltIn());
    EXPECT_EQ(load.error, c.refusal);
    // An empty refusal means the file was accepted, so sections must be present exactly when no
    // error is expected.
    EXPECT_EQ(load.plan.sections.empty(), *c.refusal != '\0');
  }
}

TEST(SheetTemplate, RefusesBrokenFilesNamingTheLineOrTheSection) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // Values must have the right JSON type as well as range: 2.5 and the string "3" are refused for
  // copies. A title of 31 characters, 30 from three runs of ten plus one more, goes over the
  // 30-character limit. Characters such as an emoji, 𠮷 and ™ are refused in headings and titles,
  // and the message quotes the character. A preset section refuses window fields such as "ops",
  // and a window section refuses "form".
  const Case cases[] = {
      {"{\n  \"copies\": 2,\n  \"sections\": [ { \"count\": 5 } \n", "第 4 行不是有效的 JSON"},
      {"{\n  \"copies\": 2\n  \"sections\": []\n}", "第 3 行不是有效的 JSON"},
      {"[1, 2]", "应为 { … } 括起的一组字段"},
      {"{}", "“sections”应列出至少一个分组"},
      {R"({"sections": []})", "“sections”应列出至少一个分组"},
      {R"({"sections": {"count": 5}})", "“sections”应列出至少一个分组"},
      {R"({"copies": 0, "sections": [{}]})", "“copies”应为 1 到 100 的整数"},
      {R"({"copies": 101, "sections": [{}]})", "“copies”应为 1 到 100 的整数"},
      {R"({"copies": 2.5, "sections": [{}]})", "“copies”应为 1 到 100 的整数"},
      {R"({"copies": "3", "sections": [{}]})", "“copies”应为 1 到 100 的整数"},
      {R"({"numbering": "by-page", "sections": [{}]})", "“numbering”的值“by-page”无效"},
      {R"({"answers": "yes", "sections": [{}]})", "“answers”应为 true 或 false"},
      {R"({"format": "doc", "sections": [{}]})", "“format”的值“doc”无效，可用：text、xlsx、pdf"},
      {R"({"copy": 3, "sections": [{}]})", "未知的字段“copy”"},
      {R"({"sections": [{}, 5]})", "第 2 个分组：应为 { … } 括起的一组字段"},
      {R"({"sections": [{}, {"count": 0}]})", "第 2 个分组：“count”应为 1 到 1000 的整数"},
      {R"({"sections": [{"count": 1001}]})", "第 1 个分组：“count”应为 1 到 1000 的整数"},
      {R"({"sections": [{"count": "40"}]})", "第 1 个分组：“count”应为 1 到 1000 的整数"},
      {R"({"sections": [{"perRow": 11}]})", "“perRow”应为 1 到 10 的整数"},
      {R"({"sections": [{"addLimit": 101}]})", "“addLimit”应为 1 到 100 的整数"},
      {R"({"sections": [{"mulDigits": [2]}]})", "“mulDigits”应为两个整数"},
      {R"({"sections": [{"divDigits": [2, 10]}]})", "“divDigits”应为 1 到 9 的整数"},
      {R"({"sections": [{"divDigits": [1, 2]}]})", "被除数位数不能少于除数位数"},
      {R"({"sections": [{"addMode": "carrry"}]})", "“addMode”的值“carrry”无效"},
      {R"({"sections": [{"ops": ["add", "mult"]}]})", "“ops”应为运算的列表"},
      {R"({"sections": [{"ops": []}]})", "“ops”应为运算的列表"},
      {R"({"sections": [{"ops": "add"}]})", "“ops”应为运算的列表"},
      {R"({"sections": [{"numbers": 4}]})", "“numbers”应为 2 到 3 的整数"},
      {R"({"sections": [{"mixed": true}]})", "“mixed”要有三个数"},
      {R"({"sections": [{"vertical": 1}]})", "“vertical”应为 true 或 false"},
      {R"({"sections": [{"heading": "一、\n口算"}]})", "“heading”应为一行文字"},
      {R"({"sections": [{"heading": 1}]})", "“heading”应为文字"},
      {R"({"sections": [{"heading": "一、口算😀"}]})", "“heading”“一、口算😀”中的“😀”不能写进"},
      {R"({"sections": [{"heading": "𠮷"}]})", "中的“𠮷”不能写进文本文件"},
      {R"({"sections": [{}, {"heading": "二、™"}]})", "第 2 个分组：“heading”“二、™”中的“™”"},
      {R"({"sections": [{"cuont": 5}]})", "第 1 个分组：未知的字段“cuont”"},
      {R"({"title": "期末\n复习", "sections": [{}]})", "“title”应为一行文字，至多 30 个字"},
      {R"({"title": "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一", "sections": [{}]})",
       "“title”应为一行文字，至多 30 个字"},
      {R"({"title": "期末😀", "sections": [{}]})", "“title”“期末😀”中的“😀”不能写进文本文件"},
      {R"({"title": 3, "sections": [{}]})", "“title”应为文字"},
      {R"({"sections": [{}, {"preset": "rj-9z-nothing"}]})",
       "第 2 个分组：未知的题目模板“rj-9z-nothing”"},
      {R"({"sections": [{"preset": 7}]})", "“preset”应为文字"},
      {R"({"sections": [{"preset": "rj-1a-9-plus", "form": "column"}]})",
       "“form”的值“column”无效，可用：rows、vertical、steps"},
      {R"({"sections": [{"preset": "rj-1a-9-plus", "form": "steps"}]})",
       "第 1 个分组：题目模板“rj-1a-9-plus”不能这样出题：脱式计算要分步计算"},
      {R"({"sections": [{"preset": "rj-1a-9-plus", "blank": "third"}]})",
       "空在第三个数，但这里的题只有两个数"},
      {R"({"sections": [{"ops": ["add"], "form": "vertical"}]})", "未知的字段“form”"},
      {R"({"sections": [{"preset": "rj-1a-9-plus", "ops": ["add"]}]})",
       "第 1 个分组：未知的字段“ops”"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const TemplateLoad load = ParseSheetTemplate(c.json, &BuiltIn());
    EXPECT_NE(load.error.find(c.expected), std::string::npos) << load.error;
    // However the file fails, no partial plan is handed back.
    EXPECT_TRUE(load.plan.sections.empty());
  }
  // Without a catalogue no preset is known.
  const TemplateLoad noCatalogue =
      ParseSheetTemplate(R"({"sections": [{"preset": "rj-1a-9-plus"}]})", nullptr);
  EXPECT_NE(noCatalogue.error.find("未知的题目模板"), std::string::npos);
}

}  // namespace
}  // namespace tandrel::sections
