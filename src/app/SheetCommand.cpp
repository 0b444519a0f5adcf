/*
 * Runs `tandrel generate` for sheets and `tandrel answers`, from the command line through to
 * written files. Prepare loads the built-in catalogue when a --sheet template is given without
 * one. It then builds the plan from the template, or from a window model read from the settings
 * file, and lays the line's sheet-wide options on top. RunSheet either saves the plan as a
 * template or generates the copies and exports them. RunAnswers works the seed back from a sheet
 * number, regenerates that one copy with answers, and prints its key or writes it. Refusals print
 * an error line and return kExitRefused.
 */
#include "app/SheetCommand.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "app/ConsoleDialogs.h"
#include "app/PresetOptions.h"
#include "app/WindowOptions.h"
#include "export/ExportRun.h"
#include "export/SheetExport.h"
#include "export/SheetWriters.h"
#include "sections/SheetGeneration.h"
#include "sections/SheetTemplate.h"
#include "ui/model/SystemSettings.h"
#include "ui/model/WindowModel.h"

namespace tandrel {

namespace {

using sections::SheetPlan;

// Keeps the low 24 bits of a seed, so 0x12345678 becomes 0x345678.
constexpr std::uint32_t kSeedMask = (1U << 24) - 1;

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// A plan, or why there is none.
struct PlanOutcome {
  // Read only when `error` is empty; any text in `error` means the plan is to be ignored.
  SheetPlan plan;
  QString error;
};

// The window's choices, as `generate` would apply them, as a sheet of one section.
PlanOutcome PlanFromWindow(const GenerateRequest& request, const CommandLineContext& context,
                           const kinds::Catalogue* catalogue) {
  PlanOutcome outcome;
  // Without --settings, the program folder's system settings file is used. Only a file named
  // explicitly on the line is required to exist here, so a missing default file is not refused at
  // this point.
  const QString settingsPath =
      request.settingsPath.value_or(SystemSettingsPath(context.programFolder));
  if (request.settingsPath && !QFileInfo(settingsPath).isFile()) {
    outcome.error = QStringLiteral("找不到设置文件：") + Native(settingsPath);
    return outcome;
  }
  ConsoleDialogs dialogs(context.console, request.answerYes);
  WindowModel window(dialogs, ReadSystemSettings(settingsPath));
  // The window is given presets only when there is a catalogue.
  if (catalogue) window.SetPresets(WindowPresets(*catalogue));
  QStringList corrections;
  const std::optional<QString> problem = ApplyToWindow(request, window, corrections);
  // Corrections are printed even when the choices are then refused, so the user sees every
  // adjustment that was made.
  for (const QString& correction : corrections) context.console.Err(correction);
  if (problem) {
    outcome.error = *problem;
    return outcome;
  }
  sections::SectionPlan section;
  section.choices = window.Choices();
  // Only the preset's id is carried into the section; the section's settings come from the
  // window's choices.
  if (const WindowPreset* preset = window.ChosenPreset()) section.presetId = preset->id;
  SheetPlan& plan = outcome.plan;
  plan.sections = {section};
  plan.exportKind = section.choices.exportKind;
  plan.answers = section.choices.answers;
  plan.renumberPerPage = section.choices.renumberPerPage;
  return outcome;
}

// --sheet's template with the line's sheet-wide options over it.
PlanOutcome PlanFromTemplate(const GenerateRequest& request, const kinds::Catalogue* catalogue) {
  PlanOutcome outcome;
  const QStringList exerciseOptions = ExerciseOptionsGiven(request);
  // Exercise options belong to the template's sections, so giving any of them with --sheet is
  // refused, and the message names every such option.
  if (!exerciseOptions.isEmpty()) {
    outcome.error = QStringLiteral("%1 不能与 --sheet 同用：出题的选项在试卷模板里")
                        .arg(exerciseOptions.join(u'、'));
    return outcome;
  }
  const sections::TemplateLoad load = sections::LoadSheetTemplate(*request.sheetPath, catalogue);
  if (!load.error.isEmpty()) {
    outcome.error = load.error;
    return outcome;
  }
  outcome.plan = load.plan;
  // Only options the line gave override the template. --answers can switch answers on but never
  // off.
  if (request.format) outcome.plan.exportKind = *request.format;
  if (request.answers) outcome.plan.answers = true;
  if (request.renumberPages) outcome.plan.renumberPerPage = *request.renumberPages;
  return outcome;
}

// Copies, numbering and answer placement from the line are laid over the plan from either source.
PlanOutcome RequestedPlan(const GenerateRequest& request, const CommandLineContext& context,
                          const kinds::Catalogue* catalogue) {
  PlanOutcome outcome = request.sheetPath ? PlanFromTemplate(request, catalogue)
                                          : PlanFromWindow(request, context, catalogue);
  SheetPlan& plan = outcome.plan;
  if (request.copies) plan.copies = *request.copies;
  if (request.numbering) plan.numbering = *request.numbering;
  if (request.answerPlacement) plan.answerPlacement = *request.answerPlacement;
  return outcome;
}

// A template naming presets needs the catalogue even when the line names none.
std::optional<kinds::CatalogueLoad> CatalogueFor(const GenerateRequest& request,
                                                 const kinds::Catalogue* given) {
  // Nothing is loaded when a catalogue was passed in or when there is no --sheet, because only a
  // template can name presets the line did not.
  if (given || !request.sheetPath) return std::nullopt;
  return kinds::LoadBuiltInCatalogue();
}

std::uint32_t FirstSeed(const GenerateRequest& request) {
  return static_cast<std::uint32_t>(request.seed.value_or(SeedFromClock()) & kSeedMask);
}

// Prefixes the text with the error label on stderr and gives the refused exit status for the
// caller to return.
int Refuse(Console& console, const QString& text) {
  console.Err(QStringLiteral("错误: ") + text);
  return kExitRefused;
}

// The run's catalogue and plan, or the exit status of a refusal.
struct Prepared {
  // Holds a catalogue loaded for this run. `catalogue` may point into this member, so a Prepared
  // must be filled in place and not copied or moved while that pointer is in use.
  std::optional<kinds::CatalogueLoad> ownCatalogue;
  const kinds::Catalogue* catalogue = nullptr;
  SheetPlan plan;
};

// Returns an exit status only on refusal. nullopt means `prepared` holds the catalogue pointer
// (still null when no catalogue exists) and the plan. A catalogue that fails to load is refused
// before any plan is built.
std::optional<int> Prepare(const GenerateRequest& request, const CommandLineContext& context,
                           const kinds::Catalogue* catalogue, Prepared& prepared) {
  prepared.ownCatalogue = CatalogueFor(request, catalogue);
  prepared.catalogue = catalogue;
  if (prepared.ownCatalogue) {
    if (!prepared.ownCatalogue->error.isEmpty()) {
      return Refuse(context.console, prepared.ownCatalogue->error);
    }
    prepared.catalogue = &prepared.ownCatalogue->catalogue;
  }
  PlanOutcome outcome = RequestedPlan(request, context, prepared.catalogue);
  if (!outcome.error.isEmpty()) return Refuse(context.console, outcome.error);
  prepared.plan = std::move(outcome.plan);
  return std::nullopt;
}

// An explicit --output wins. Otherwise a name is built from the kind and the current time in the
// temporary folder, with a notice when the preferred folder was unusable.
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

// The answer key as lines for the console, without the file's CR.
void PrintAnswerKey(const sections::SectionedSheet& copy, Console& console) {
  // For example, "1. 5\r\n2. 7\r\n" prints as two lines with no trailing newline.
  QString key = sections::TextAnswerKey(copy);
  key.remove(u'\r');
  if (key.endsWith(u'\n')) key.chop(1);
  console.Out(key);
}

// Returns a reason on failure and nothing on success. A PDF goes through the many-copy writer with
// a list of one and the answers after all copies.
std::optional<std::string> WriteCopy(const sections::SectionedSheet& copy, const QString& path) {
  switch (copy.exportKind) {
    case ExportKind::Text:
      return sections::SaveTextSheet(copy, path);
    case ExportKind::Workbook:
      return sections::SaveWorkbookSheet(copy, path);
    case ExportKind::Pdf:
      return sections::SavePdfSheets({copy}, sections::AnswerPlacement::AfterAllCopies, path);
  }
  // Reached only for an export kind the switch does not name.
  return "这种导出格式暂不可用";
}

}  // namespace

// One copy of the window's options is today's worksheet, whatever the numbering of sections
// it does not have: it takes today's road.
bool WantsSheet(const GenerateRequest& request) {
  // A missing --copies counts as one, so --copies 1 on its own keeps the single worksheet.
  return request.sheetPath || request.saveSheetPath || request.copies.value_or(1) > 1;
}

int RunSheet(const GenerateRequest& request, const CommandLineContext& context,
             const kinds::Catalogue* catalogue) {
  Console& console = context.console;
  Prepared prepared;
  if (const std::optional<int> refused = Prepare(request, context, catalogue, prepared)) {
    return *refused;
  }
  const SheetPlan& plan = prepared.plan;
  // --save-sheet only saves the settled plan; no copies are generated.
  if (request.saveSheetPath) {
    if (const std::optional<QString> failure = SaveSheetTemplate(plan, *request.saveSheetPath)) {
      return Refuse(console, *failure);
    }
    console.Out(QStringLiteral("已保存试卷模板：") + Native(*request.saveSheetPath));
    return kExitWritten;
  }
  ConsoleDialogs dialogs(console, request.answerYes);
  NullProgress progress;
  const std::optional<std::vector<sections::SectionedSheet>> copies =
      sections::GenerateCopies(plan, prepared.catalogue, FirstSeed(request), dialogs, progress);
  if (!copies) return kExitRefused;  // the check has shown its own message
  const QString path = OutputPath(request, plan.exportKind, dialogs);
  const std::optional<std::vector<QString>> written =
      sections::ExportSheets(*copies, plan, path, dialogs, progress);
  if (!written) return kExitNotWritten;  // the export has reported why
  for (const QString& file : *written) console.Out(Native(file));
  if (request.openAfterwards && !written->empty()) context.desktopOpener.Open(written->front());
  return kExitWritten;
}

// The plan must be the one the sheet was made with, because the number is checked against it
// before anything is generated.
int RunAnswers(const GenerateRequest& request, const CommandLineContext& context,
               const kinds::Catalogue* catalogue) {
  Console& console = context.console;
  Prepared prepared;
  if (const std::optional<int> refused = Prepare(request, context, catalogue, prepared)) {
    return *refused;
  }
  // Copied because `copies` and `answers` are changed below.
  SheetPlan plan = prepared.plan;
  const std::optional<std::uint32_t> seed =
      sections::SeedOfSheetNumber(request.sheetNumber.toStdString(), plan);
  if (!seed) {
    return Refuse(console, QStringLiteral("卷号“%1”不是这些设置出的题目（请检查卷号和 --sheet "
                                          "或出题的选项是否与出题时相同）")
                               .arg(request.sheetNumber));
  }
  // Only the numbered copy is rebuilt, and answers are forced on whatever the plan said, so the
  // key has answers to print.
  plan.copies = 1;
  plan.answers = true;
  ConsoleDialogs dialogs(console, request.answerYes);
  NullProgress progress;
  const std::optional<std::vector<sections::SectionedSheet>> copies =
      sections::GenerateCopies(plan, prepared.catalogue, *seed, dialogs, progress);
  if (!copies) return kExitRefused;
  const sections::SectionedSheet& copy = copies->front();
  // Without --output the key is printed and the run exits as written, even though no file was
  // made.
  if (!request.outputPath) {
    PrintAnswerKey(copy, console);
    return kExitWritten;
  }
  // A failure prints the target path and the writer's reason on two lines.
  if (const std::optional<std::string> failure = WriteCopy(copy, *request.outputPath)) {
    console.Err(QStringLiteral("错误: 题目文件无法保存：%1\n%2")
                    .arg(Native(*request.outputPath), QString::fromStdString(*failure)));
    return kExitNotWritten;
  }
  console.Out(Native(*request.outputPath));
  return kExitWritten;
}

}  // namespace tandrel
