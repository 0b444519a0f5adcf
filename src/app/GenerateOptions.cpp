#include "app/GenerateOptions.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

#include <span>
#include <string_view>

#include "generation/BoxLimits.h"
#include "generation/Captions.h"
#include "sections/ChoiceWords.h"

namespace tandrel {

namespace {

QString Quoted(std::string_view caption) {
  return u'“' + QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())) + u'”';
}

// "a“x”, b“y”": the accepted words with the captions they choose.
QString Choices(std::span<const char* const> words, std::span<const std::string_view> captions) {
  QStringList parts;
  for (std::size_t i = 0; i < words.size(); ++i) parts << words[i] + Quoted(captions[i]);
  return parts.join(QStringLiteral(", "));
}

// "1 到 100，超出时为 20": what a number box takes, and what it shows for any other value.
QString BoxRange(const BoxLimit& limit) {
  return QStringLiteral("%1 到 %2，超出时为 %3")
      .arg(kLowestBoxValue)
      .arg(limit.highest)
      .arg(limit.onLeaving);
}

// "--add-limit": the limit box of an operation ("加法").
QCommandLineOption LimitOption(const char* name, const char* operation, const BoxLimit& limit) {
  return QCommandLineOption(
      name, QString::fromUtf8(operation) + QStringLiteral("“以内”的上限，") + BoxRange(limit),
      QStringLiteral("N"));
}

constexpr std::array<const char*, 3> kExtensions{"txt", "xlsx", "pdf"};  // of the formats
constexpr std::array<const char*, 2> kPlacementWords{"each", "all"};
constexpr std::array<std::string_view, 4> kOperationCaptions{
    kAdditionCaption, kSubtractionCaption, kMultiplicationCaption, kDivisionCaption};
constexpr std::array<ExportKind, 3> kFormats{ExportKind::Text, ExportKind::Workbook,
                                             ExportKind::Pdf};

// The options in the order the help lists them.
struct Options {
  QCommandLineOption ops{"ops",
                         QStringLiteral("参与的运算，用逗号隔开：") +
                             Choices(words::kOperations, kOperationCaptions) +
                             QStringLiteral("；默认 add"),
                         QStringLiteral("列表")};
  QCommandLineOption numbers{"numbers", QStringLiteral("每题几个数：2“二个数”, 3“三个数”"),
                             QStringLiteral("2|3")};
  QCommandLineOption mixed{"mixed", Quoted(kMixedCaption) + QStringLiteral("（要有三个数）")};
  QCommandLineOption addLimit = LimitOption("add-limit", "加法", kAddLimitBox);
  QCommandLineOption addMode{"add-mode",
                             QStringLiteral("加法：") + Choices(words::kCarry, kCarryCaptions),
                             QStringLiteral("方式")};
  QCommandLineOption subLimit = LimitOption("sub-limit", "减法", kSubLimitBox);
  QCommandLineOption subMode{"sub-mode",
                             QStringLiteral("减法：") + Choices(words::kBorrow, kBorrowCaptions),
                             QStringLiteral("方式")};
  QCommandLineOption mulDigits{"mul-digits",
                               QStringLiteral("乘法“A位数乘以B位数”，A 为 1 到设置文件的 Mul1，"
                                              "B 为 1 到 Mul2（默认都是 3），超出时取最近的一端"),
                               QStringLiteral("A,B")};
  QCommandLineOption mulRandom{"mul-random", QStringLiteral("乘法") + Quoted(MulRandomCaption(3)) +
                                                 QStringLiteral("（位数取自设置文件）")};
  QCommandLineOption divDigits{"div-digits",
                               QStringLiteral("除法“A位数除以B位数”，A 为 1 到设置文件的 Div1，"
                                              "B 为 1 到 Div2（默认都是 3），超出时取最近的一端"),
                               QStringLiteral("A,B")};
  QCommandLineOption divRandom{"div-random", QStringLiteral("除法") + Quoted(DivRandomCaption(3)) +
                                                 QStringLiteral("（位数取自设置文件）")};
  QCommandLineOption divMode{
      "div-mode", QStringLiteral("除法：") + Choices(words::kDivision, kDivisionModeCaptions),
      QStringLiteral("方式")};
  QCommandLineOption blank{"blank",
                           QStringLiteral("方式：") + Choices(words::kBlank, kBlankCaptions),
                           QStringLiteral("位置")};
  QCommandLineOption count{"count", QStringLiteral("“出题数量：”，") + BoxRange(kCountBox),
                           QStringLiteral("N")};
  QCommandLineOption perRow{"per-row",
                            QStringLiteral("“每行：”，") + BoxRange(kPerRowBox) +
                                QStringLiteral("；默认随所选的题目而定"),
                            QStringLiteral("N")};
  QCommandLineOption renumberPages{"renumber-pages",
                                   QStringLiteral("勾选“每页题目重新计数”（默认）")};
  QCommandLineOption noRenumberPages{"no-renumber-pages",
                                     QStringLiteral("不勾选“每页题目重新计数”")};
  QCommandLineOption format{"format",
                            QStringLiteral("导出：") + Choices(words::kFormat, kExportCaptions) +
                                QStringLiteral("；默认“Excel文件”，与窗口相同"),
                            QStringLiteral("格式")};
  QCommandLineOption vertical{"vertical", QStringLiteral("“导出竖式”")};
  QCommandLineOption answers{"answers", QStringLiteral("“附答案”：题目之后附上每题的答案")};
  QCommandLineOption noRepeat{
      "no-repeat",
      QStringLiteral("“题目不重复”：与前面相同的题重新出，找不到时说明不重复的题有几道")};
  QCommandLineOption preset{"preset",
                            QStringLiteral("“题目模板”：按教材单元出题（id 见 --list-presets），"
                                           "或已保存的题目模板的名称；代替“类型”和“方式”"),
                            QStringLiteral("ID")};
  QCommandLineOption listPresets{"list-presets",
                                 QStringLiteral("列出题目模板：id、名称和不重复题目的数量，"
                                                "然后是已保存的题目模板")};
  QCommandLineOption savePreset{"save-preset",
                                QStringLiteral("把这次的选择保存为题目模板，不生成题目"),
                                QStringLiteral("名称")};
  QCommandLineOption removePreset{"remove-preset", QStringLiteral("删除已保存的题目模板"),
                                  QStringLiteral("名称")};
  QCommandLineOption sheet{"sheet",
                           QStringLiteral("按试卷模板（JSON 文件）出题：几个分组，每组有标题、"
                                          "自己的题型和题数；代替出题的选项"),
                           QStringLiteral("文件")};
  QCommandLineOption copies{"copies",
                            QStringLiteral("份数，1 到 100：每份题目不同，各有卷号（种子取 --seed "
                                           "的低 24 位）；文本和 Excel 每份一个文件，名字后加份号"
                                           "（-1、-2… 或 -01、-02…），PDF 所有份在一个文件里"),
                            QStringLiteral("N")};
  QCommandLineOption numbering{
      "numbering",
      QStringLiteral("分组的题号：continuous 接着编号（默认），per-section 每组从 1 开始"),
      QStringLiteral("方式")};
  QCommandLineOption answersPlacement{
      "answers-placement",
      QStringLiteral("PDF 里几份题目的答案：all 都在最后（默认），each 每份之后"),
      QStringLiteral("位置")};
  QCommandLineOption saveSheet{"save-sheet",
                               QStringLiteral("把这次的试卷（出题的选项或 --sheet 的模板，连同份数"
                                              "等）保存为试卷模板，不生成题目"),
                               QStringLiteral("文件")};
  QCommandLineOption output{
      "output", QStringLiteral("题目文件的路径；默认在临时文件夹里，名为“题目列表”加日期和时间"),
      QStringLiteral("路径")};
  QCommandLineOption seed{"seed",
                          QStringLiteral("随机数的种子，0 到 18446744073709551615；默认取自时钟"),
                          QStringLiteral("N")};
  QCommandLineOption yes{"yes", QStringLiteral("对“提示”的问题回答“确定”；不加时按“取消”结束")};
  QCommandLineOption settings{"settings", QStringLiteral("设置文件；默认为程序旁的 SystemSet.ini"),
                              QStringLiteral("文件")};
  QCommandLineOption open{"open", QStringLiteral("写好后用桌面上相应的程序打开题目文件")};
  QCommandLineOption help{{"h", "help"}, QStringLiteral("显示这些说明")};

  void AddTo(QCommandLineParser& parser) const {
    parser.addOptions({preset,        ops,
                       numbers,       mixed,
                       addLimit,      addMode,
                       subLimit,      subMode,
                       mulDigits,     mulRandom,
                       divDigits,     divRandom,
                       divMode,       blank,
                       count,         perRow,
                       renumberPages, noRenumberPages,
                       noRepeat,      format,
                       vertical,      answers,
                       output,        seed,
                       yes,           settings,
                       open,          listPresets,
                       savePreset,    removePreset,
                       sheet,         copies,
                       numbering,     answersPlacement,
                       saveSheet,     help});
  }
};

// Keeps the first problem found, the one a reader meets first on the command line.
void Fail(QString& error, const QString& message) {
  if (error.isEmpty()) error = message;
}

// Reads the option's value as one of `words`; reports a value that is none of them.
template <std::size_t N>
std::optional<int> WordIndex(const QCommandLineParser& parser, const QCommandLineOption& option,
                             const std::array<const char*, N>& words, QString& error) {
  if (!parser.isSet(option)) return std::nullopt;
  const QString value = parser.value(option);
  for (std::size_t i = 0; i < N; ++i) {
    if (value == QLatin1String(words[i])) return static_cast<int>(i);
  }
  QStringList accepted;
  for (const char* word : words) accepted << QString::fromLatin1(word);
  Fail(error, QStringLiteral("选项 --%1 的值“%2”无效，可用：%3")
                  .arg(option.names().constLast(), value, accepted.join(u'、')));
  return std::nullopt;
}

std::optional<int> Integer(const QCommandLineParser& parser, const QCommandLineOption& option,
                           QString& error) {
  if (!parser.isSet(option)) return std::nullopt;
  bool ok = false;
  const int value = parser.value(option).toInt(&ok);
  if (ok) return value;
  Fail(error, QStringLiteral("选项 --%1 需要一个整数，而不是“%2”")
                  .arg(option.names().constLast(), parser.value(option)));
  return std::nullopt;
}

std::optional<std::pair<int, int>> IntegerPair(const QCommandLineParser& parser,
                                               const QCommandLineOption& option, QString& error) {
  if (!parser.isSet(option)) return std::nullopt;
  const QStringList parts = parser.value(option).split(u',');
  bool firstOk = false;
  bool secondOk = false;
  if (parts.size() == 2) {
    const int first = parts[0].toInt(&firstOk);
    const int second = parts[1].toInt(&secondOk);
    if (firstOk && secondOk) return std::pair{first, second};
  }
  Fail(error, QStringLiteral("选项 --%1 需要用逗号隔开的两个整数，如 2,1，而不是“%2”")
                  .arg(option.names().constLast(), parser.value(option)));
  return std::nullopt;
}

std::array<bool, 4> Operations(const QCommandLineParser& parser, const QCommandLineOption& option,
                               QString& error) {
  std::array<bool, 4> ticked{};
  for (const QString& word : parser.value(option).split(u',')) {
    const auto found =
        std::find_if(words::kOperations.begin(), words::kOperations.end(),
                     [&](const char* known) { return word == QLatin1String(known); });
    if (found == words::kOperations.end()) {
      Fail(error, QStringLiteral("选项 --ops 里的“%1”无效，可用：add、sub、mul、div").arg(word));
      return {};
    }
    ticked[static_cast<std::size_t>(found - words::kOperations.begin())] = true;
  }
  return ticked;
}

// The format an output file's extension names: .txt, .xlsx or .pdf in any case.
std::optional<std::size_t> FormatOfExtension(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  for (std::size_t i = 0; i < kExtensions.size(); ++i) {
    if (suffix == QLatin1String(kExtensions[i])) return i;
  }
  return std::nullopt;
}

// Without --format the output's extension chooses it; an extension of another format than
// --format names is refused rather than written with the wrong contents.
void SettleFormat(GenerateRequest& request, const std::optional<int>& formatWord, QString& error) {
  if (!request.outputPath) return;
  const std::optional<std::size_t> byExtension = FormatOfExtension(*request.outputPath);
  if (!byExtension) return;
  if (!formatWord) {
    request.format = kFormats[*byExtension];
  } else if (static_cast<std::size_t>(*formatWord) != *byExtension) {
    const auto named = static_cast<std::size_t>(*formatWord);
    Fail(error, QStringLiteral("输出文件“%1”的扩展名与 --format %2 不符；请改用扩展名 .%3，"
                               "或去掉 --format")
                    .arg(*request.outputPath, QLatin1String(words::kFormat[named]),
                         QLatin1String(kExtensions[named])));
  }
}

}  // namespace

QString ParserError(const QCommandLineParser& parser) {
  if (!parser.unknownOptionNames().isEmpty()) {
    QStringList names;
    for (const QString& name : parser.unknownOptionNames()) {
      names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    }
    return QStringLiteral("未知的选项：") + names.join(QStringLiteral("、"));
  }
  return QStringLiteral("选项有误：") + parser.errorText();
}

namespace {

void ReadSheetOptions(const QCommandLineParser& parser, const Options& options,
                      GenerateRequest& request, QString& error) {
  if (parser.isSet(options.sheet)) request.sheetPath = parser.value(options.sheet);
  if (const std::optional<int> copies = Integer(parser, options.copies, error)) {
    if (*copies >= 1 && *copies <= sections::kMaxCopies) {
      request.copies = copies;
    } else {
      Fail(error, QStringLiteral("选项 --copies 只能是 1 到 %1").arg(sections::kMaxCopies));
    }
  }
  if (const std::optional<int> word =
          WordIndex(parser, options.numbering, words::kNumbering, error)) {
    request.numbering =
        *word == 0 ? sections::Numbering::Continuous : sections::Numbering::PerSection;
  }
  if (const std::optional<int> word =
          WordIndex(parser, options.answersPlacement, kPlacementWords, error)) {
    request.answerPlacement = *word == 0 ? sections::AnswerPlacement::AfterEachCopy
                                         : sections::AnswerPlacement::AfterAllCopies;
  }
  if (parser.isSet(options.saveSheet)) request.saveSheetPath = parser.value(options.saveSheet);
}

ParsedGenerate ParseArguments(const QStringList& arguments, bool takesSheetNumber) {
  const Options options;
  QCommandLineParser parser;
  options.AddTo(parser);
  ParsedGenerate parsed;
  const bool understood = parser.parse(arguments);
  // Asking for help gets the help, whatever else the line holds.
  if (parser.isSet(options.help)) {
    parsed.request.help = true;
    return parsed;
  }
  if (!understood) {
    parsed.error = ParserError(parser);
    return parsed;
  }
  QStringList positional = parser.positionalArguments();
  if (takesSheetNumber && !positional.isEmpty()) {
    parsed.request.sheetNumber = positional.takeFirst();
  } else if (takesSheetNumber) {
    parsed.error = QStringLiteral("缺少卷号；用法：tandrel answers 卷号 [选项]");
    return parsed;
  }
  if (!positional.isEmpty()) {
    parsed.error = QStringLiteral("多余的参数：") + positional.join(u' ');
    return parsed;
  }
  GenerateRequest& request = parsed.request;
  QString& error = parsed.error;
  ReadSheetOptions(parser, options, request, error);
  request.operationsGiven = parser.isSet(options.ops);
  if (request.operationsGiven) request.operations = Operations(parser, options.ops, error);
  if (parser.isSet(options.preset)) request.preset = parser.value(options.preset);
  request.noRepeat = parser.isSet(options.noRepeat);
  request.listPresets = parser.isSet(options.listPresets);
  if (parser.isSet(options.savePreset)) request.savePreset = parser.value(options.savePreset);
  if (parser.isSet(options.removePreset)) request.removePreset = parser.value(options.removePreset);
  if (const std::optional<int> numbers = Integer(parser, options.numbers, error)) {
    if (*numbers == 2 || *numbers == 3) {
      request.operandCount = numbers;
    } else {
      Fail(error, QStringLiteral("选项 --numbers 只能是 2 或 3"));
    }
  }
  request.mixed = parser.isSet(options.mixed);
  request.addLimit = Integer(parser, options.addLimit, error);
  request.carryIndex = WordIndex(parser, options.addMode, words::kCarry, error);
  request.subLimit = Integer(parser, options.subLimit, error);
  request.borrowIndex = WordIndex(parser, options.subMode, words::kBorrow, error);
  request.mul.digits = IntegerPair(parser, options.mulDigits, error);
  request.mul.random = parser.isSet(options.mulRandom);
  request.div.digits = IntegerPair(parser, options.divDigits, error);
  request.div.random = parser.isSet(options.divRandom);
  request.divisionIndex = WordIndex(parser, options.divMode, words::kDivision, error);
  request.blankIndex = WordIndex(parser, options.blank, words::kBlank, error);
  if (parser.isSet(options.count)) {
    // Typed into the count box as given; the box's own leaving check settles the value.
    static const QRegularExpression kWholeNumber(QStringLiteral("^-?[0-9]+$"));
    request.countText = parser.value(options.count);
    if (!kWholeNumber.match(*request.countText).hasMatch()) {
      Fail(error, QStringLiteral("选项 --count 需要一个整数，而不是“%1”").arg(*request.countText));
    }
  }
  request.perRow = Integer(parser, options.perRow, error);
  if (parser.isSet(options.renumberPages) && parser.isSet(options.noRenumberPages)) {
    Fail(error, QStringLiteral("--renumber-pages 和 --no-renumber-pages 只能选一个"));
  } else if (parser.isSet(options.renumberPages) || parser.isSet(options.noRenumberPages)) {
    request.renumberPages = parser.isSet(options.renumberPages);
  }
  const std::optional<int> format = WordIndex(parser, options.format, words::kFormat, error);
  if (format) request.format = kFormats[static_cast<std::size_t>(*format)];
  request.vertical = parser.isSet(options.vertical);
  request.answers = parser.isSet(options.answers);
  if (parser.isSet(options.output)) request.outputPath = parser.value(options.output);
  SettleFormat(request, format, error);
  if (parser.isSet(options.seed)) {
    bool ok = false;
    request.seed = parser.value(options.seed).toULongLong(&ok);
    if (!ok) {
      Fail(error, QStringLiteral("选项 --seed 需要一个非负整数，而不是“%1”")
                      .arg(parser.value(options.seed)));
    }
  }
  request.answerYes = parser.isSet(options.yes);
  if (parser.isSet(options.settings)) request.settingsPath = parser.value(options.settings);
  request.openAfterwards = parser.isSet(options.open);
  return parsed;
}

}  // namespace

ParsedGenerate ParseGenerateArguments(const QStringList& arguments) {
  return ParseArguments(arguments, false);
}

ParsedGenerate ParseAnswersArguments(const QStringList& arguments) {
  return ParseArguments(arguments, true);
}

QStringList ExerciseOptionsGiven(const GenerateRequest& request) {
  QStringList given;
  const auto note = [&given](bool set, const char* name) {
    if (set) given << QStringLiteral("--") + QLatin1String(name);
  };
  note(request.preset.has_value(), "preset");
  note(request.operationsGiven, "ops");
  note(request.operandCount.has_value(), "numbers");
  note(request.mixed, "mixed");
  note(request.addLimit.has_value(), "add-limit");
  note(request.carryIndex.has_value(), "add-mode");
  note(request.subLimit.has_value(), "sub-limit");
  note(request.borrowIndex.has_value(), "sub-mode");
  note(request.mul.digits.has_value(), "mul-digits");
  note(request.mul.random, "mul-random");
  note(request.div.digits.has_value(), "div-digits");
  note(request.div.random, "div-random");
  note(request.divisionIndex.has_value(), "div-mode");
  note(request.blankIndex.has_value(), "blank");
  note(request.countText.has_value(), "count");
  note(request.perRow.has_value(), "per-row");
  note(request.noRepeat, "no-repeat");
  note(request.vertical, "vertical");
  return given;
}

QStringList ChoiceOptions(const GenerateRequest& request) {
  QStringList options;
  const auto add = [&options](const char* name, const QString& value = {}) {
    options << QStringLiteral("--") + QLatin1String(name);
    if (!value.isNull()) options << value;
  };
  const auto number = [](int value) { return QString::number(value); };
  const auto pair = [](const std::pair<int, int>& digits) {
    return QStringLiteral("%1,%2").arg(digits.first).arg(digits.second);
  };
  if (request.preset) add("preset", *request.preset);
  if (request.operationsGiven) {
    QStringList words;
    for (std::size_t i = 0; i < words::kOperations.size(); ++i) {
      if (request.operations[i]) words << QLatin1String(words::kOperations[i]);
    }
    add("ops", words.join(u','));
  }
  if (request.operandCount) add("numbers", number(*request.operandCount));
  if (request.mixed) add("mixed");
  if (request.addLimit) add("add-limit", number(*request.addLimit));
  if (request.carryIndex)
    add("add-mode", QLatin1String(words::kCarry[static_cast<std::size_t>(*request.carryIndex)]));
  if (request.subLimit) add("sub-limit", number(*request.subLimit));
  if (request.borrowIndex)
    add("sub-mode", QLatin1String(words::kBorrow[static_cast<std::size_t>(*request.borrowIndex)]));
  if (request.mul.digits) add("mul-digits", pair(*request.mul.digits));
  if (request.mul.random) add("mul-random");
  if (request.div.digits) add("div-digits", pair(*request.div.digits));
  if (request.div.random) add("div-random");
  if (request.divisionIndex)
    add("div-mode",
        QLatin1String(words::kDivision[static_cast<std::size_t>(*request.divisionIndex)]));
  if (request.blankIndex)
    add("blank", QLatin1String(words::kBlank[static_cast<std::size_t>(*request.blankIndex)]));
  if (request.countText) add("count", *request.countText);
  if (request.perRow) add("per-row", number(*request.perRow));
  if (request.renumberPages) add(*request.renumberPages ? "renumber-pages" : "no-renumber-pages");
  if (request.noRepeat) add("no-repeat");
  if (request.format)
    add("format", QLatin1String(words::kFormat[static_cast<std::size_t>(*request.format)]));
  if (request.vertical) add("vertical");
  if (request.answers) add("answers");
  return options;
}

namespace {

// Every option with its caption under a usage line of the command's own, in Chinese: Qt's own
// usage line names neither the command nor the language of the rest.
QString CommandHelpText(const QString& usage, const QString& description) {
  const Options options;
  QCommandLineParser parser;
  parser.setApplicationDescription(description);
  options.AddTo(parser);
  QString text = parser.helpText();
  text.replace(0, text.indexOf(u'\n'), usage);
  text.replace(QStringLiteral("\nOptions:\n"), QStringLiteral("\n选项：\n"));
  return text.trimmed();
}

}  // namespace

QString AnswersHelpText() {
  return CommandHelpText(
      QStringLiteral("用法：tandrel answers 卷号 [选项]"),
      QStringLiteral(
          "按卷号重新生成那一份题目的答案：给出生成它时的 --sheet 模板或出题的选项。没有 --output "
          "时把答案输出为文本；有 --output 时把那一份题目连同答案按 --format 或扩展名写成文件。"
          "卷号与这些设置不符时拒绝。"));
}

QString GenerateHelpText() {
  return CommandHelpText(
      QStringLiteral("用法：tandrel generate [选项]"),
      QStringLiteral(
          "按窗口中的选择生成一份题目文件，并输出它的路径。没有给出的选项保持窗口启动时的状态。"));
}

}  // namespace tandrel
