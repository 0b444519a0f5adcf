#include "app/CommandLineJob.h"

#include <QCommandLineParser>

#include "app/PresetOptions.h"
#include "app/SectionedSheetJobs.h"
#include "app/SheetJournal.h"
#include "export/ExportFormats.h"
#include "sections/SheetGeneration.h"
#include "stores/CatalogueFiles.h"
#include "stores/SavedPresetStore.h"
#include "tandrel/Version.h"

namespace tandrel {

namespace {

Failure Refusal(const QString& reason) { return {reason.toStdString()}; }

CommandLineJob Printing(const QString& text) {
  CommandLineJob job;
  job.text = text;
  return job;
}

// Files drawn with the desktop module's libraries.
bool DrawnByTheDesktop(ExportKind kind) { return FormatOf(kind).needsDesktop; }

using Parser = ParsedGenerate (*)(const QStringList&);

// The line's request with a saved preset's options in place of its name, and the catalogue.
// The catalogue is read only when the line names a preset or lists them, so that a worksheet
// of the window's own options never depends on it.
struct LineRead {
  GenerateRequest request;
  std::unique_ptr<kinds::Catalogue> catalogue;
};

Result<LineRead> ReadLine(const QStringList& arguments, Parser parse,
                          const kinds::SavedPresetStore& store) {
  ParsedGenerate parsed = parse(arguments);
  if (!parsed.error.isEmpty()) return Refusal(parsed.error);
  LineRead line{std::move(parsed.request), nullptr};
  const GenerateRequest& request = line.request;
  // A name to save is checked against the catalogue's ids.
  if (request.help || request.removePreset ||
      (!request.preset && !request.listPresets && !request.savePreset)) {
    return line;
  }
  kinds::CatalogueLoad load = kinds::LoadBuiltInCatalogue();
  if (!load.error.empty()) return Refusal(QString::fromStdString(load.error));
  line.catalogue = std::make_unique<kinds::Catalogue>(std::move(load.catalogue));
  if (!request.preset) return line;
  if (const std::optional<QStringList> expanded =
          WithSavedPreset(arguments, *line.catalogue, store)) {
    parsed = parse(*expanded);
    if (!parsed.error.isEmpty()) return Refusal(parsed.error);
    line.request = std::move(parsed.request);
  }
  // A saved preset may stand for the window's own options, and name no preset of the catalogue.
  if (request.preset && !line.catalogue->Find(request.preset->toStdString())) {
    // The preset may be among the saved ones that cannot be read.
    QString unreadable;
    store.List(&unreadable);
    if (!unreadable.isEmpty()) {
      return Refusal(QStringLiteral("未知的题目模板：%1；%2").arg(*request.preset, unreadable));
    }
    return Refusal(
        QStringLiteral("未知的题目模板：%1（tandrel generate --list-presets 列出所有题目模板）")
            .arg(*request.preset));
  }
  return line;
}

// A template may name presets when the line names none.
Status ReadCatalogueForTemplate(CommandLineJob& job) {
  if (job.catalogue || !job.request.sheetPath) return Status::Ok();
  kinds::CatalogueLoad load = kinds::LoadBuiltInCatalogue();
  if (!load.error.empty()) return Refusal(QString::fromStdString(load.error));
  job.catalogue = std::make_unique<kinds::Catalogue>(std::move(load.catalogue));
  return Status::Ok();
}

// The sheet's plan, its catalogue read first.
Status SettlePlan(CommandLineJob& job, Console& console, const QString& programFolder) {
  if (const Status read = ReadCatalogueForTemplate(job); !read) return read;
  Result<sections::SheetPlan> plan =
      SettleSheetPlan(job.request, console, programFolder, job.catalogue.get());
  if (!plan) return plan.status();
  job.plan = std::move(plan).value();
  return Status::Ok();
}

// The file-writing jobs of `generate`: a sheet of sections or one worksheet of the window.
Status SettleWriting(CommandLineJob& job, Console& console, const QString& programFolder) {
  const GenerateRequest& request = job.request;
  job.opensFile = request.openAfterwards;
  if (WantsSectionedSheet(request)) {
    if (const Status settled = SettlePlan(job, console, programFolder); !settled) return settled;
    job.action = request.saveSheetPath ? JobAction::SaveSheetTemplate : JobAction::WriteSheetCopies;
    if (!request.saveSheetPath) job.writtenKind = job.plan.exportKind;
    return Status::Ok();
  }
  Result<std::unique_ptr<WindowWithChoices>> chosen =
      ChooseInWindow(request, console, programFolder, job.catalogue.get());
  if (!chosen) return chosen.status();
  job.window = std::move(chosen).value();
  job.action = JobAction::WriteWorksheet;
  job.writtenKind = job.window->window.Choices().exportKind;
  return Status::Ok();
}

Result<CommandLineJob> SettleGenerate(const QStringList& arguments, Console& console,
                                      const QString& programFolder) {
  const kinds::SavedPresetStore store(kinds::SavedPresetStore::DefaultPath());
  Result<LineRead> line = ReadLine(arguments, ParseGenerateArguments, store);
  if (!line) return Failure{line.reason()};
  if (line->request.help) return Printing(GenerateHelpText());
  CommandLineJob job;
  job.request = std::move(line->request);
  job.catalogue = std::move(line->catalogue);
  const GenerateRequest& request = job.request;
  if (request.removePreset) {
    job.action = JobAction::RemovePreset;
  } else if (request.listPresets) {
    job.action = JobAction::ListPresets;
  } else if (request.savePreset) {
    job.action = JobAction::SavePreset;
  } else if (const Status settled = SettleWriting(job, console, programFolder); !settled) {
    return Failure{settled.reason()};
  }
  return job;
}

// A copy of a plan found: one copy, with its answers; without --output the answer key is
// printed, and no file is written.
CommandLineJob AnswersJob(CommandLineJob job) {
  job.plan.copies = 1;
  job.plan.answers = true;
  if (job.request.outputPath) job.writtenKind = job.plan.exportKind;
  return job;
}

enum class JournalLookup { NotAsked, NotFound, Found };

// The presets of a plan read back; a catalogue that cannot be read only fails the plans that
// name one.
void ReadCatalogueForPlans(CommandLineJob& job) {
  if (job.catalogue) return;
  kinds::CatalogueLoad load = kinds::LoadBuiltInCatalogue();
  if (load.error.empty()) {
    job.catalogue = std::make_unique<kinds::Catalogue>(std::move(load.catalogue));
  }
}

// A plan read back, with the line's format and page numbering over it.
void TakePlan(CommandLineJob& job, sections::SheetPlan plan, std::uint32_t seed) {
  const GenerateRequest& request = job.request;
  job.plan = std::move(plan);
  job.seed = seed;
  if (request.format) job.plan.exportKind = *request.format;
  if (request.renumberPages) job.plan.renumberPerPage = *request.renumberPages;
  if (request.numbering) job.plan.numbering = *request.numbering;
}

// A number given alone (no --sheet, no exercise options, no settings file) is looked up in the
// journal of sheets made on this machine; the line's format and page numbering still apply.
// A journal that cannot be read is reported, and the options' own road is taken.
JournalLookup FindInJournal(CommandLineJob& job, Console& console) {
  const GenerateRequest& request = job.request;
  if (request.sheetPath || request.settingsPath || !ExerciseOptionsGiven(request).isEmpty()) {
    return JournalLookup::NotAsked;
  }
  ReadCatalogueForPlans(job);
  const SheetJournal journal(SheetJournal::DefaultPath(), job.catalogue.get());
  SheetJournal::Found found = journal.Find(request.sheetNumber);
  if (!found.problem.isEmpty()) console.Err(QStringLiteral("提示: ") + found.problem);
  if (!found.entry) return JournalLookup::NotFound;
  TakePlan(job, std::move(found.plan), found.entry->seed);
  return JournalLookup::Found;
}

// `answers --from FILE`: the plan the worksheet carries. A text file carries none; the 卷号
// it prints is looked up in the journal, which holds it only on the machine that made it.
Status FindInFile(CommandLineJob& job, Console& console) {
  GenerateRequest& request = job.request;
  if (request.sheetPath || request.settingsPath || !ExerciseOptionsGiven(request).isEmpty()) {
    return Refusal(
        QStringLiteral("有 --from 时出题的设置取自那个文件，不能再给 --sheet、"
                       "--settings 或出题的选项"));
  }
  ReadCatalogueForPlans(job);
  const CopiesInFile file = ReadCopiesInFile(*request.fromPath, job.catalogue.get());
  if (file.sheets.empty()) {
    if (file.printedNumber.isEmpty()) return Refusal(file.problem);
    if (request.sheetNumber.isEmpty()) request.sheetNumber = file.printedNumber;
    if (FindInJournal(job, console) == JournalLookup::Found) return Status::Ok();
    return Refusal(file.problem);
  }
  const Result<const JournalEntry*> chosen =
      ChosenCopy(file, request.sheetNumber, QStringLiteral("请在 --from 之外给出其中一个卷号"));
  if (!chosen) return chosen.status();
  TakePlan(job, file.plan, (*chosen)->seed);
  return Status::Ok();
}

std::string NotRemembered(const QString& sheetNumber) {
  return QStringLiteral(
             "卷号“%1”不在这台电脑的出题记录里，也不是默认设置出的题目（在别处出的题，"
             "请给出出题时的 --sheet 或出题的选项）")
      .arg(sheetNumber)
      .toStdString();
}

// `tandrel answers 卷号 …`: the same options as generate name the sheet.
Result<CommandLineJob> SettleAnswers(const QStringList& arguments, Console& console,
                                     const QString& programFolder) {
  const kinds::SavedPresetStore store(kinds::SavedPresetStore::DefaultPath());
  Result<LineRead> line = ReadLine(arguments, ParseAnswersArguments, store);
  if (!line) return Failure{line.reason()};
  if (line->request.help) return Printing(AnswersHelpText());
  CommandLineJob job;
  job.action = JobAction::WriteAnswers;
  job.request = std::move(line->request);
  job.catalogue = std::move(line->catalogue);
  if (job.request.fromPath) {
    if (const Status found = FindInFile(job, console); !found) return Failure{found.reason()};
    return AnswersJob(std::move(job));
  }
  const JournalLookup lookup = FindInJournal(job, console);
  if (lookup == JournalLookup::Found) return AnswersJob(std::move(job));
  if (const Status settled = SettlePlan(job, console, programFolder); !settled) {
    return Failure{settled.reason()};
  }
  const Result<std::uint32_t> seed = SeedOfCopy(job.request.sheetNumber, job.plan);
  if (!seed) {
    if (lookup == JournalLookup::NotFound) return Failure{NotRemembered(job.request.sheetNumber)};
    return Failure{seed.reason()};
  }
  job.seed = *seed;
  return AnswersJob(std::move(job));
}

QString ProgramHelpText(const QCommandLineParser& parser) {
  QString text = parser.helpText();
  text.replace(0, text.indexOf(u'\n'),
               QStringLiteral("用法：tandrel [选项] [generate [选项] | answers 卷号 [选项]]"));
  text.replace(QStringLiteral("\nOptions:\n"), QStringLiteral("\n选项：\n"));
  text.replace(QStringLiteral("\nArguments:\n"), QStringLiteral("\n命令：\n"));
  return text.trimmed();
}

}  // namespace

Result<CommandLineJob> SettleCommandLine(const QStringList& arguments, Console& console,
                                         const QString& programFolder) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Tandrel：为小学生生成算术练习题。"));
  parser.addPositionalArgument(QStringLiteral("generate"),
                               QStringLiteral("生成一份题目文件并输出它的路径；"
                                              "选项见 tandrel generate --help"));
  parser.addPositionalArgument(QStringLiteral("answers"),
                               QStringLiteral("按卷号重新生成那一份题目的答案；"
                                              "选项见 tandrel answers --help"));
  const QCommandLineOption help({"h", "help"}, QStringLiteral("显示这些说明"));
  const QCommandLineOption version({"v", "version"}, QStringLiteral("显示版本"));
  parser.addOptions({help, version});
  // Everything after the command belongs to the command.
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);

  if (!parser.parse(arguments)) return Refusal(ParserError(parser));
  const QStringList rest = parser.positionalArguments();
  if (!rest.isEmpty()) {
    const QStringList commandArguments = QStringList{arguments.value(0)} + rest.mid(1);
    if (rest.constFirst() == QLatin1String("generate")) {
      return SettleGenerate(commandArguments, console, programFolder);
    }
    if (rest.constFirst() == QLatin1String("answers")) {
      return SettleAnswers(commandArguments, console, programFolder);
    }
    return Refusal(QStringLiteral("未知的命令：") + rest.constFirst());
  }
  if (parser.isSet(version)) {
    return Printing(QStringLiteral("Tandrel ") + QLatin1String(version::kText));
  }
  if (parser.isSet(help)) return Printing(ProgramHelpText(parser));
  return Refusal(QStringLiteral("缺少命令；用法见 tandrel --help"));
}

DesktopNeed NeedsDesktopModule(const CommandLineJob& job, bool desktopAvailable) {
  if (job.writtenKind && DrawnByTheDesktop(*job.writtenKind)) return DesktopNeed::DrawThePdf;
  // A PDF's answer key names the pages its exercises are drawn on.
  if (job.action == JobAction::WriteAnswers && !job.writtenKind &&
      DrawnByTheDesktop(job.plan.exportKind)) {
    return DesktopNeed::DrawThePdf;
  }
  if (job.opensFile && job.writtenKind && desktopAvailable) return DesktopNeed::OpenTheFile;
  return DesktopNeed::None;
}

}  // namespace tandrel
