/*
 * Turns a command line into a sheet plan and runs the jobs on it: saving the plan as a template,
 * generating and writing numbered copies, or rebuilding one copy from its sheet number to print or
 * save its answers. SettleSheetPlan builds the plan from the --sheet template or from the window's
 * choices, lays the line's sheet-wide options over it, and then checks the answer options through
 * AnswerOptionsProblem. WriteSheetCopies and WriteAnswers both generate copies and stamp the plan
 * into each copy through CarryPlan before writing. WriteSheetCopies also records the new numbers
 * in the sheet journal after the files are written. Failures are printed to the console and become
 * the exit statuses kExitRefused or kExitNotWritten.
 */
#include "app/SectionedSheetJobs.h"

#include <QDateTime>
#include <QDir>

#include "app/ConsoleDialogs.h"
#include "app/SheetJournal.h"
#include "app/WorksheetJob.h"
#include "export/ExportFormats.h"
#include "export/ExportRun.h"
#include "export/SheetExport.h"
#include "export/SheetWriters.h"
#include "sections/SheetGeneration.h"
#include "stores/SheetTemplateFiles.h"

namespace tandrel {

namespace {

using sections::SheetPlan;

// Keeps the low 24 bits of a seed, so 0x12345678 becomes 0x345678. The mask applies the same way
// whether the seed came from --seed or from the clock.
constexpr std::uint32_t kSeedMask = (1U << 24) - 1;

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// The window's choices, as `generate` would apply them, as a sheet of one section.
Result<SheetPlan> PlanFromWindow(const GenerateRequest& request, Console& console,
                                 const QString& programFolder, const kinds::Catalogue* catalogue) {
  // ChooseInWindow applies the line's exercise options to the window model. If it fails, its
  // reason is passed on unchanged.
  const Result<std::unique_ptr<WindowWithChoices>> chosen =
      ChooseInWindow(request, console, programFolder, catalogue);
  if (!chosen) return Failure{chosen.reason()};
  const WindowModel& window = (*chosen)->window;
  sections::SectionPlan section;
  section.choices = window.Choices();
  // Only a chosen preset carries its id and overrides into the section. Without one, the section
  // stands on its choices alone.
  if (const WindowPreset* preset = window.ChosenPreset()) {
    section.presetId = preset->id;
    section.overrides = window.ChosenOverrides();
  }
  SheetPlan plan;
  // The sheet-wide export kind, answers flag and per-page renumbering are copied from the
  // section's choices, so a one-section plan writes the way the window would.
  plan.sections = {section};
  plan.exportKind = section.choices.exportKind;
  plan.answers = section.choices.answers;
  plan.renumberPerPage = section.choices.renumberPerPage;
  return plan;
}

// --sheet's template with the line's sheet-wide options over it.
Result<SheetPlan> PlanFromTemplate(const GenerateRequest& request,
                                   const kinds::Catalogue* catalogue) {
  const QStringList exerciseOptions = ExerciseOptionsGiven(request);
  // Exercise options belong to the template's sections. Giving any of them with --sheet refuses
  // the run, and the message names every such option.
  if (!exerciseOptions.isEmpty()) {
    return Failure{QStringLiteral("%1 不能与 --sheet 同用：出题的选项在试卷模板里")
                       .arg(exerciseOptions.join(u'、'))
                       .toStdString()};
  }
  const sections::TemplateLoad load = sections::LoadSheetTemplate(*request.sheetPath, catalogue);
  if (!load.error.empty()) return Failure{load.error};
  SheetPlan plan = load.plan;
  // Only options the line actually gave override the template. --answers can turn answers on but
  // never turns them off.
  if (request.format) plan.exportKind = *request.format;
  if (request.answers) plan.answers = true;
  if (request.renumberPages) plan.renumberPerPage = *request.renumberPages;
  return plan;
}

std::uint32_t FirstSeed(const GenerateRequest& request) {
  return static_cast<std::uint32_t>(request.seed.value_or(SeedFromClock()) & kSeedMask);
}

// An explicit --output wins. Otherwise a name is built from the export kind and the current time
// inside the temporary folder. If the preferred folder was unusable, a notice names both that
// folder and the one used instead.
QString OutputPath(const GenerateRequest& request, ExportKind kind, Dialogs& dialogs) {
  if (request.outputPath) return *request.outputPath;
  const TemporaryFolderChoice temporary = TemporaryFolder();
  const QString path = DefaultOutputPath(kind, QDateTime::currentDateTime(), temporary.folder);
  if (!temporary.unusable.isEmpty()) {
    const QString text = QStringLiteral("临时文件夹“%1”不存在，题目文件写到：%2")
                             .arg(Native(temporary.unusable), Native(temporary.folder));
    dialogs.Show({MessageIcon::Information, "提示", text.toStdString()});
  }
  return path;
}

// Passes on AnswerKeyLines' refusal, for example when the format cannot label the copy, so the
// caller can print the reason and exit as not written.
Status PrintAnswerKey(const sections::SectionedSheet& copy, Console& console) {
  const Result<QString> key = AnswerKeyLines(copy);
  if (!key) return Failure{key.reason()};
  console.Out(*key);
  return Status::Ok();
}

// A format with a single-copy writer uses it. The others go through their many-copy writer with a
// list of one and the answers placed after all copies.
Status WriteCopy(const sections::SectionedSheet& copy, const QString& path) {
  const ExportFormat& format = FormatOf(copy.exportKind);
  if (format.saveCopy != nullptr) return format.saveCopy(copy, path);
  return format.saveCopies({copy}, sections::AnswerPlacement::AfterAllCopies, path);
}

}  // namespace

// Labels come from the copy's own export format, so the exercise numbers in the key match what
// that format prints. Every CR is removed and one trailing newline is dropped, so "a\r\nb\r\n"
// becomes "a\nb".
Result<QString> AnswerKeyLines(const sections::SectionedSheet& copy) {
  const Result<sections::SheetLabels> labels = FormatOf(copy.exportKind).labelCopy(copy);
  if (!labels) return Failure{labels.reason()};
  QString key = sections::TextAnswerKey(copy, *labels);
  key.remove(u'\r');
  if (key.endsWith(u'\n')) key.chop(1);
  return key;
}

// One copy of the window's options is today's worksheet, whatever the numbering of sections
// it does not have: it takes today's road. An answer QR code names its copy by its 卷号; a
// title is printed by the writers of sheets.
bool WantsSectionedSheet(const GenerateRequest& request) {
  // Any of --sheet, --save-sheet, --answer-qr or --title, or more than one copy, selects the sheet
  // path. A missing --copies counts as one, so --copies 1 on its own stays on the single
  // worksheet.
  return request.sheetPath || request.saveSheetPath || request.copies.value_or(1) > 1 ||
         request.answerQr.has_value() || request.title.has_value();
}

Result<SheetPlan> SettleSheetPlan(const GenerateRequest& request, Console& console,
                                  const QString& programFolder, const kinds::Catalogue* catalogue) {
  // The plan comes from exactly one source: a --sheet path selects the template and the window is
  // never consulted.
  Result<SheetPlan> plan = request.sheetPath
                               ? PlanFromTemplate(request, catalogue)
                               : PlanFromWindow(request, console, programFolder, catalogue);
  if (!plan) return plan;
  // These options override whichever source was used. They are applied before the answer check, so
  // a conflict introduced only by the line is still refused.
  if (request.copies) plan->copies = *request.copies;
  if (request.numbering) plan->numbering = *request.numbering;
  if (request.answerPlacement) plan->answerPlacement = *request.answerPlacement;
  if (request.answerQr) plan->answerQr = *request.answerQr;
  if (request.title) plan->title = request.title->toStdString();
  if (const std::optional<QString> problem = AnswerOptionsProblem(*plan))
    return Failure{problem->toStdString()};
  return plan;
}

// The checks run in order and the first problem found is returned. A teacher's key needs a PDF
// with answers and cannot carry QR codes on answer pages. Any QR code needs a PDF, and a QR code
// on answer pages needs answers. Example: a PDF without answers and AnswerQr::AnswerPages passes
// the first checks and is refused by the last one.
std::optional<QString> AnswerOptionsProblem(const SheetPlan& plan) {
  if (plan.answerPlacement == sections::AnswerPlacement::TeachersKey) {
    if (plan.exportKind != ExportKind::Pdf || !plan.answers) {
      return QStringLiteral(
          "--answers-placement key 是 PDF 的教师用答案；"
          "请加上 --format pdf 和 --answers");
    }
    if (plan.answerQr == sections::AnswerQr::AnswerPages) {
      return QStringLiteral(
          "教师用答案里没有每份的答案页，--answer-qr 无处可印；"
          "可改用 --answer-qr-on-sheet");
    }
  }
  if (plan.answerQr == sections::AnswerQr::None) return std::nullopt;
  if (plan.exportKind != ExportKind::Pdf) {
    return QStringLiteral("答案二维码只印在 PDF 文件里；请加上 --format pdf");
  }
  if (plan.answerQr == sections::AnswerQr::AnswerPages && !plan.answers) {
    return QStringLiteral(
        "--answer-qr 印在答案之后，要与 --answers 同用；"
        "要印在题目上请用 --answer-qr-on-sheet");
  }
  return std::nullopt;
}

// SeedOfSheetNumber works the seed back from the number under this plan. If settings differ from
// those used at generation time, the number yields no seed and the lookup is refused.
Result<std::uint32_t> SeedOfCopy(const QString& sheetNumber, const SheetPlan& plan) {
  if (const std::optional<std::uint32_t> seed =
          sections::SeedOfSheetNumber(sheetNumber.toStdString(), plan)) {
    return *seed;
  }
  return Failure{QStringLiteral("卷号“%1”不是这些设置出的题目（请检查卷号和 --sheet "
                                "或出题的选项是否与出题时相同）")
                     .arg(sheetNumber)
                     .toStdString()};
}

// If the save fails, its reason is printed after the error prefix and the exit status is not
// written. On success the template's native path is printed.
int SaveSheetAsTemplate(const SheetPlan& plan, const QString& path, Console& console) {
  if (const std::optional<QString> failure = SaveSheetTemplate(plan, path)) {
    console.Err(QStringLiteral("错误: ") + *failure);
    return kExitNotWritten;
  }
  console.Out(QStringLiteral("已保存试卷模板：") + Native(path));
  return kExitWritten;
}

// The steps run in order: generate from the first seed, stamp the plan into each copy, choose the
// output path, export, print each written file, then remember the copies in the journal. A journal
// problem only produces a notice on stderr and leaves the exit status as written. --open opens
// only the first written file.
int WriteSheetCopies(const SheetPlan& plan, const kinds::Catalogue* catalogue,
                     const GenerateRequest& request, const CommandLineContext& context) {
  Console& console = context.console;
  ConsoleDialogs dialogs(console, request.answerYes);
  NullProgress progress;
  std::optional<std::vector<sections::SectionedSheet>> copies =
      sections::GenerateCopies(plan, catalogue, FirstSeed(request), dialogs, progress);
  if (!copies) return kExitRefused;  // the check has shown its own message
  // Stores the plan's template JSON in every copy before the copies are exported.
  CarryPlan(*copies, plan);
  const QString path = OutputPath(request, plan.exportKind, dialogs);
  const std::optional<std::vector<QString>> written =
      sections::ExportSheets(*copies, plan, path, dialogs, progress);
  if (!written) return kExitNotWritten;  // the export has reported why
  for (const QString& file : *written) console.Out(Native(file));
  const SheetJournal journal(SheetJournal::DefaultPath(), catalogue);
  if (const std::optional<QString> problem =
          journal.Remember(*copies, plan, QDateTime::currentDateTime())) {
    console.Err(QStringLiteral("提示: ") + *problem);
  }
  if (request.openAfterwards && !written->empty()) context.desktopOpener.Open(written->front());
  return kExitWritten;
}

// Only the first generated copy is used, the one built from `seed`. Without --output its key goes
// to the console; with --output the whole copy is written in its export kind.
int WriteAnswers(const SheetPlan& plan, std::uint32_t seed, const kinds::Catalogue* catalogue,
                 const GenerateRequest& request, const CommandLineContext& context) {
  Console& console = context.console;
  ConsoleDialogs dialogs(console, request.answerYes);
  NullProgress progress;
  std::optional<std::vector<sections::SectionedSheet>> copies =
      sections::GenerateCopies(plan, catalogue, seed, dialogs, progress);
  if (!copies) return kExitRefused;
  CarryPlan(*copies, plan);
  const sections::SectionedSheet& copy = copies->front();
  if (!request.outputPath) {
    if (const Status printed = PrintAnswerKey(copy, console); !printed) {
      console.Err(QStringLiteral("错误: ") + QString::fromStdString(printed.reason()));
      return kExitNotWritten;
    }
    return kExitWritten;
  }
  // A write failure prints the target path and the writer's reason on two lines.
  if (const Status written = WriteCopy(copy, *request.outputPath); !written) {
    console.Err(QStringLiteral("错误: 题目文件无法保存：%1\n%2")
                    .arg(Native(*request.outputPath), QString::fromStdString(written.reason())));
    return kExitNotWritten;
  }
  console.Out(Native(*request.outputPath));
  return kExitWritten;
}

}  // namespace tandrel
