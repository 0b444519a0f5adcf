#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstring>
#include <memory>
#include <optional>

#include "app/DesktopModuleLoader.h"
#include "app/GenerateCommand.h"
#include "app/GenerateOptions.h"
#include "app/PresetOptions.h"
#include "app/SheetCommand.h"
#include "sections/SheetTemplate.h"
#include "tandrel/Version.h"

namespace tandrel {

namespace {

// Only the desktop's "open" and the PDF export need the GUI application; everything else runs
// without a display.
bool WantsDesktop(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--open") == 0) return true;
  }
  return false;
}

// The PDF's fonts are found and measured through the GUI application. A PDF is asked for by
// --format pdf, or without --format by an output file named ….pdf, or without either by the
// format of a sheet template that `generate` is given.
bool WantsPdf(int argc, char* argv[]) {
  // The format an output file's extension names, when it names one.
  const auto formatOfName = [](const char* path) -> std::optional<ExportKind> {
    const QString name = QString::fromLocal8Bit(path);
    if (name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) return ExportKind::Pdf;
    if (name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) return ExportKind::Text;
    if (name.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) return ExportKind::Workbook;
    return std::nullopt;
  };
  bool formatGiven = false;
  std::optional<ExportKind> named;
  const char* sheet = nullptr;
  for (int i = 1; i < argc; ++i) {
    const bool valueFollows = i + 1 < argc;
    if (std::strcmp(argv[i], "--format") == 0 && valueFollows) {
      if (std::strcmp(argv[i + 1], "pdf") == 0) return true;
      formatGiven = true;
    }
    if (std::strncmp(argv[i], "--format=", 9) == 0) {
      if (std::strcmp(argv[i] + 9, "pdf") == 0) return true;
      formatGiven = true;
    }
    if (std::strcmp(argv[i], "--output") == 0 && valueFollows) named = formatOfName(argv[i + 1]);
    if (std::strncmp(argv[i], "--output=", 9) == 0) named = formatOfName(argv[i] + 9);
    if (std::strcmp(argv[i], "--sheet") == 0 && valueFollows) sheet = argv[i + 1];
    if (std::strncmp(argv[i], "--sheet=", 8) == 0) sheet = argv[i] + 8;
  }
  if (formatGiven) return false;
  if (named) return *named == ExportKind::Pdf;
  const bool generating = argc > 1 && std::strcmp(argv[1], "generate") == 0;
  return generating && sheet != nullptr &&
         sections::TemplateExportKind(QString::fromLocal8Bit(sheet)) == ExportKind::Pdf;
}

// An X11 or Wayland session announces itself in the environment; without one the GUI
// application cannot start, and there is no desktop to hand the file to anyway.
bool DesktopAvailable() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
  return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
         qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
#else
  return true;
#endif
}

// Without a display the GUI application could not start; drawing off the screen serves the
// PDF, which needs fonts but no window. Elsewhere the system's own platform always starts.
void DrawOffscreenWithoutDisplay() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
  if (!DesktopAvailable()) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
}

// Without a desktop nothing is opened.
class NoDesktop final : public FileOpener {
 public:
  void Open(const QString&) override {}
};

int Refuse(Console& console, const QString& text) {
  console.Err(QStringLiteral("错误: ") + text);
  return kExitRefused;
}

// The catalogue for a line that names a preset, with a saved preset's options put in place of
// its name. Nothing when the line names none; the exit status when it names an unknown one.
struct LinePresets {
  std::optional<kinds::CatalogueLoad> catalogue;
  std::optional<int> refused;
};

LinePresets ReadLinePresets(ParsedGenerate& parsed, const QStringList& arguments,
                            const kinds::SavedPresetStore& store, Console& console,
                            ParsedGenerate (*parse)(const QStringList&)) {
  LinePresets presets;
  GenerateRequest& request = parsed.request;
  if (!request.preset && !request.listPresets) return presets;
  presets.catalogue = kinds::LoadBuiltInCatalogue();
  if (!presets.catalogue->error.isEmpty()) {
    presets.refused = Refuse(console, presets.catalogue->error);
    return presets;
  }
  if (!request.preset) return presets;
  if (const auto expanded = WithSavedPreset(arguments, presets.catalogue->catalogue, store)) {
    parsed = parse(*expanded);
    if (!parsed.error.isEmpty()) {
      presets.refused = Refuse(console, parsed.error);
      return presets;
    }
  }
  if (request.preset && !presets.catalogue->catalogue.Find(request.preset->toStdString())) {
    presets.refused = Refuse(
        console,
        QStringLiteral("未知的题目模板：%1（tandrel generate --list-presets 列出所有题目模板）")
            .arg(*request.preset));
  }
  return presets;
}

// Presets: the catalogue is read only when the line names one or lists them, so that a
// worksheet of the window's own options never depends on it.
int RunGenerateCommand(const QStringList& arguments, const CommandLineContext& context) {
  Console& console = context.console;
  ParsedGenerate parsed = ParseGenerateArguments(arguments);
  if (!parsed.error.isEmpty()) return Refuse(console, parsed.error);
  GenerateRequest& request = parsed.request;
  if (request.help) {
    console.Out(GenerateHelpText());
    return kExitWritten;
  }
  kinds::SavedPresetStore store(kinds::SavedPresetStore::DefaultPath());
  if (request.removePreset) {
    QString error;
    if (!store.Remove(*request.removePreset, &error)) return Refuse(console, error);
    console.Out(QStringLiteral("已删除题目模板“%1”").arg(*request.removePreset));
    return kExitWritten;
  }
  const LinePresets presets =
      ReadLinePresets(parsed, arguments, store, console, ParseGenerateArguments);
  if (presets.refused) return *presets.refused;
  const kinds::Catalogue* catalogue = presets.catalogue ? &presets.catalogue->catalogue : nullptr;
  if (request.listPresets) {
    ListPresets(*catalogue, store, console);
    return kExitWritten;
  }
  if (request.savePreset) {
    QString error;
    if (!store.Save({*request.savePreset, ChoiceOptions(request)}, &error)) {
      return Refuse(console, error);
    }
    console.Out(QStringLiteral("已保存题目模板“%1”：%2")
                    .arg(*request.savePreset, ChoiceOptions(request).join(u' ')));
    return kExitWritten;
  }
  if (WantsSheet(request)) return RunSheet(request, context, catalogue);
  return RunGenerate(request, context, catalogue);
}

// `tandrel answers 卷号 …`: the same options as generate named the sheet.
int RunAnswersCommand(const QStringList& arguments, const CommandLineContext& context) {
  Console& console = context.console;
  ParsedGenerate parsed = ParseAnswersArguments(arguments);
  if (parsed.request.help) {
    console.Out(AnswersHelpText());
    return kExitWritten;
  }
  if (!parsed.error.isEmpty()) return Refuse(console, parsed.error);
  const kinds::SavedPresetStore store(kinds::SavedPresetStore::DefaultPath());
  const LinePresets presets =
      ReadLinePresets(parsed, arguments, store, console, ParseAnswersArguments);
  if (presets.refused) return *presets.refused;
  return RunAnswers(parsed.request, context,
                    presets.catalogue ? &presets.catalogue->catalogue : nullptr);
}

}  // namespace

int RunCommandLine(const QStringList& arguments, const CommandLineContext& context) {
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

  Console& console = context.console;
  if (!parser.parse(arguments)) {
    console.Err(QStringLiteral("错误: ") + ParserError(parser));
    return kExitRefused;
  }
  const QStringList rest = parser.positionalArguments();
  if (!rest.isEmpty()) {
    const QStringList commandArguments = QStringList{arguments.value(0)} + rest.mid(1);
    if (rest.constFirst() == QLatin1String("generate")) {
      return RunGenerateCommand(commandArguments, context);
    }
    if (rest.constFirst() == QLatin1String("answers")) {
      return RunAnswersCommand(commandArguments, context);
    }
    console.Err(QStringLiteral("错误: 未知的命令：") + rest.constFirst());
    return kExitRefused;
  }
  if (parser.isSet(version)) {
    console.Out(QStringLiteral("Tandrel ") + QLatin1String(version::kText));
    return kExitWritten;
  }
  if (parser.isSet(help)) {
    QString text = parser.helpText();
    text.replace(0, text.indexOf(u'\n'),
                 QStringLiteral("用法：tandrel [选项] [generate [选项] | answers 卷号 [选项]]"));
    text.replace(QStringLiteral("\nOptions:\n"), QStringLiteral("\n选项：\n"));
    text.replace(QStringLiteral("\nArguments:\n"), QStringLiteral("\n命令：\n"));
    console.Out(text.trimmed());
    return kExitWritten;
  }
  console.Err(QStringLiteral("错误: 缺少命令；用法见 tandrel --help"));
  return kExitRefused;
}

int RunCommandLineProcess(int argc, char* argv[]) {
  const bool pdf = WantsPdf(argc, argv);
  const bool gui = pdf || (WantsDesktop(argc, argv) && DesktopAvailable());
  if (pdf) DrawOffscreenWithoutDisplay();
  StandardConsole console;
  // The GUI application and the desktop's "open" come with the desktop module, loaded only for
  // the jobs that need them. Without it a PDF cannot be made; any other file is still written.
  DesktopModule* desktop = gui ? LoadDesktopModule(ProgramFolder(argv[0])) : nullptr;
  if (gui && desktop == nullptr) {
    console.Err(QStringLiteral("错误: ") + DesktopModuleFailure());
    if (pdf) return kExitNotWritten;
  }
  const std::unique_ptr<QCoreApplication> application =
      desktop != nullptr ? desktop->MakeGuiApplication(argc, argv)
                         : std::make_unique<QCoreApplication>(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tandrel"));
  QCoreApplication::setApplicationVersion(QLatin1String(version::kText));
  NoDesktop noDesktop;
  FileOpener& opener = desktop != nullptr ? desktop->DesktopOpener() : noDesktop;
  return RunCommandLine(QCoreApplication::arguments(),
                        {console, opener, QCoreApplication::applicationDirPath()});
}

}  // namespace tandrel
