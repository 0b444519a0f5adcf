/*
 * Defines the options of the generate and answers commands and turns a command line into a
 * GenerateRequest. Options builds every QCommandLineOption with a Chinese description drawn from
 * the shared choice table, so help text and accepted words come from one place. ParseArguments
 * registers the options and returns early for help, parser errors and stray positional arguments.
 * It then reads each option through small readers that keep only the first problem in one shared
 * error string. ChoiceOptions turns a request back into arguments, and ExerciseOptionsGiven lists
 * which exercise options were set.
 */
#include "app/GenerateOptions.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

#include <span>
#include <string_view>

#include "export/ExportFormats.h"
#include "generation/BoxLimits.h"
#include "generation/Captions.h"
#include "generation/ChoiceTable.h"
#include "kinds/KindForms.h"
#include "stores/SheetTemplateFiles.h"

namespace tandrel {

namespace {

// Wraps the caption in Chinese quotation marks. The size is passed explicitly because a
// string_view need not end in a null.
QString Quoted(std::string_view caption) {
  return u'“' + QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())) + u'”';
}

// OptionOf gives the bare name; callers add the leading "--" themselves.
QString OptionName(Choice choice) { return QString::fromLatin1(OptionOf(choice)); }

// "a“x”, b“y”": the words a list's option accepts with the captions they choose.
QString Choices(Choice list) {
  // Words and captions are read at the same index, so the entry must hold at least as many
  // captions as words.
  const ChoiceEntry& entry = EntryOf(list);
  QStringList parts;
  for (std::size_t i = 0; i < entry.words.size(); ++i) {
    // For example, a word "add" with the caption 加法 yields add“加法”.
    parts << entry.words[i] + Quoted(entry.captions[i]);
  }
  return parts.join(QStringLiteral(", "));
}

// "1 到 100，超出时为 20": what a number box takes, and what it shows for any other value.
QString BoxRange(const BoxLimit& limit) {
  // kLowestBoxValue is the same for every box. Only the upper bound and the leaving value come
  // from the box's own limit.
  return QStringLiteral("%1 到 %2，超出时为 %3")
      .arg(kLowestBoxValue)
      .arg(limit.highest)
      .arg(limit.onLeaving);
}

// "--add-limit": the limit box of an operation ("加法").
QCommandLineOption LimitOption(Choice limit, const char* operation) {
  // EntryOf(limit).box is dereferenced without a check, so each Choice passed here must have a
  // box.
  return QCommandLineOption(OptionName(limit),
                            QString::fromUtf8(operation) + QStringLiteral("“以内”的上限，") +
                                BoxRange(*EntryOf(limit).box),
                            QStringLiteral("N"));
}

// "--mul-digits": the two digit boxes of an operation ("乘法", "A位数乘以B位数"), whose bounds
// the settings file's keys ("Mul1", "Mul2") give.
QCommandLineOption DigitsOption(Choice digits, const char* operation, const char* verb,
                                const char* key) {
  // The key is written twice, with 1 and 2 appended, to name the settings keys for A and B; for
  // example, key Mul gives Mul1 and Mul2.
  const QString name = QLatin1String(key);
  return QCommandLineOption(
      OptionName(digits),
      QString::fromUtf8(operation) + QStringLiteral("“A位数") + QString::fromUtf8(verb) +
          QStringLiteral("B位数”，A 为 1 到设置文件的 ") + name + QStringLiteral("1，B 为 1 到 ") +
          name + QStringLiteral("2（默认都是 3），超出时取最近的一端"),
      QStringLiteral("A,B"));
}

// "--mul-random": the random box of an operation, with its caption for the default digit.
QCommandLineOption RandomDigitsOption(Choice random, const char* operation,
                                      const std::string& caption) {
  // No value name is given, so this option is a flag that ParseArguments reads only with isSet.
  return QCommandLineOption(OptionName(random), QString::fromUtf8(operation) + Quoted(caption) +
                                                    QStringLiteral("（位数取自设置文件）"));
}

// Index order matters: ReadSheetOptions maps 0, 1 and 2 to AfterEachCopy, AfterAllCopies and
// TeachersKey.
constexpr std::array<const char*, 3> kPlacementWords{"each", "all", "key"};

// --blank takes the window's words, and "any" with a preset.
constexpr auto kBlankOptionWords = kinds::WordsOf(kinds::kBlankWords);
// ChoiceOptions indexes these arrays with blankIndex and formIndex, so their word order must match
// the indexes WordIndex returned.
constexpr auto kFormOptionWords = kinds::WordsOf(kinds::kFormWords);

// The options in the order the help lists them.
struct Options {
  // Every member is built whenever an Options is constructed. ParseArguments and CommandHelpText
  // each build one and read the choice table again.
  QCommandLineOption ops{OptionName(Choice::Operations),
                         QStringLiteral("参与的运算，用逗号隔开：") + Choices(Choice::Operations) +
                             QStringLiteral("；默认 add"),
                         QStringLiteral("列表")};
  QCommandLineOption numbers{OptionName(Choice::Numbers),
                             QStringLiteral("每题几个数：2“二个数”, 3“三个数”"),
                             QStringLiteral("2|3")};
  QCommandLineOption mixed{OptionName(Choice::Mixed),
                           Quoted(kMixedCaption) + QStringLiteral("（要有三个数）")};
  // The limit and digit options take their help ranges from the same box limits the window's boxes
  // use.
  QCommandLineOption addLimit = LimitOption(Choice::AddLimit, "加法");
  QCommandLineOption addMode{OptionName(Choice::AddMode),
                             QStringLiteral("加法：") + Choices(Choice::AddMode),
                             QStringLiteral("方式")};
  QCommandLineOption subLimit = LimitOption(Choice::SubLimit, "减法");
  QCommandLineOption subMode{OptionName(Choice::SubMode),
                             QStringLiteral("减法：") + Choices(Choice::SubMode),
                             QStringLiteral("方式")};
  QCommandLineOption mulDigits = DigitsOption(Choice::MulDigits, "乘法", "乘以", "Mul");
  // The help caption is the one for digit 3, the default named in the digits option's help.
  QCommandLineOption mulRandom = RandomDigitsOption(Choice::MulRandom, "乘法", MulRandomCaption(3));
  QCommandLineOption divDigits = DigitsOption(Choice::DivDigits, "除法", "除以", "Div");
  QCommandLineOption divRandom = RandomDigitsOption(Choice::DivRandom, "除法", DivRandomCaption(3));
  QCommandLineOption divMode{OptionName(Choice::DivMode),
                             QStringLiteral("除法：") + Choices(Choice::DivMode),
                             QStringLiteral("方式")};
  // The Blank entry's words may be fewer than kBlankOptionWords, which also accepts the extra word
  // the help mentions for presets.
  QCommandLineOption blank{OptionName(Choice::Blank),
                           QStringLiteral("方式：") + Choices(Choice::Blank) +
                               QStringLiteral("；有 --preset 时还可用 any“任一填空”，"
                                              "代替题目模板自己的空"),
                           QStringLiteral("位置")};
  // The name is written here rather than taken from the choice table. ExerciseOptionsGiven and
  // ChoiceOptions also spell it "form".
  QCommandLineOption form{"form",
                          QStringLiteral("题目模板的练习形式：rows“横式”, vertical“竖式计算”, "
                                         "steps“脱式计算”（要三个数的题），代替题目模板自己的形式；"
                                         "填空题只用横式"),
                          QStringLiteral("形式")};
  QCommandLineOption count{OptionName(Choice::Count),
                           QStringLiteral("“出题数量：”，") + BoxRange(*EntryOf(Choice::Count).box),
                           QStringLiteral("N")};
  QCommandLineOption perRow{OptionName(Choice::PerRow),
                            QStringLiteral("“每行：”，") + BoxRange(*EntryOf(Choice::PerRow).box) +
                                QStringLiteral("；默认随所选的题目而定"),
                            QStringLiteral("N")};
  QCommandLineOption renumberPages{OptionName(Choice::RenumberPages),
                                   QStringLiteral("勾选“每页题目重新计数”（默认）")};
  // The negative flag is the table's name with "no-" in front. ParseArguments refuses the two
  // together.
  QCommandLineOption noRenumberPages{QStringLiteral("no-") + OptionName(Choice::RenumberPages),
                                     QStringLiteral("不勾选“每页题目重新计数”")};
  QCommandLineOption format{OptionName(Choice::Format),
                            QStringLiteral("导出：") + Choices(Choice::Format) +
                                QStringLiteral("；默认“Excel文件”，与窗口相同"),
                            QStringLiteral("格式")};
  QCommandLineOption vertical{OptionName(Choice::Vertical), QStringLiteral("“导出竖式”")};
  QCommandLineOption answers{OptionName(Choice::Answers),
                             QStringLiteral("“附答案”：题目之后附上每题的答案")};
  QCommandLineOption noRepeat{
      OptionName(Choice::NoRepeat),
      QStringLiteral("“题目不重复”：与前面相同的题重新出，找不到时说明不重复的题有几道")};
  // Holds either a catalogue id or a saved preset's name; which one it is, is not decided here.
  QCommandLineOption preset{"preset",
                            QStringLiteral("“题目模板”：按教材单元出题（id 见 --list-presets），"
                                           "或已保存的题目模板的名称；代替“类型”和“方式”，"
                                           "它的空和练习形式可用 --blank、--form 改"),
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
  QCommandLineOption copies{
      "copies",
      QStringLiteral("份数，1 到 100：每份题目不同，各有卷号（种子取 --seed "
                     "的低 24 位）；文本、Excel 和 Word 每份一个文件，名字后加份号"
                     "（-1、-2… 或 -01、-02…），PDF 所有份在一个文件里"),
      QStringLiteral("N")};
  QCommandLineOption numbering{
      "numbering",
      QStringLiteral("分组的题号：continuous 接着编号（默认），per-section 每组从 1 开始"),
      QStringLiteral("方式")};
  QCommandLineOption answersPlacement{
      "answers-placement",
      QStringLiteral("PDF 里几份题目的答案：all 都在最后（默认），each 每份之后，"
                     "key 教师用答案：所有份的答案只列题号和得数，按卷号分开，排在最后几页"),
      QStringLiteral("位置")};
  QCommandLineOption answerQr{
      "answer-qr",
      QStringLiteral("PDF 每份答案之后印一个二维码，内含这份的答案（“卷号 X 1.12 2.35 …”），"
                     "用手机扫码即可核对；要有 --answers")};
  QCommandLineOption answerQrOnSheet{
      "answer-qr-on-sheet", QStringLiteral("把答案二维码印在每份题目的最后一页上，供家长在家核对")};
  QCommandLineOption title{
      "title",
      QStringLiteral("试卷标题，印在每页页眉之上，姓名前加“班级：”一栏；一行，至多 %1 个字")
          .arg(sections::kMaxTitleLength),
      QStringLiteral("文字")};
  QCommandLineOption saveSheet{"save-sheet",
                               QStringLiteral("把这次的试卷（出题的选项或 --sheet 的模板，连同份数"
                                              "等）保存为试卷模板，不生成题目"),
                               QStringLiteral("文件")};
  // Only the answers command accepts this option; ParseArguments refuses it for generate.
  QCommandLineOption from{
      "from",
      QStringLiteral("（answers）从这个题目文件里读出题设置：Tandrel 写出的带卷号的 PDF、Excel 和 "
                     "Word 文件带着它，在别的电脑上也能查答案；文件里有几份时要给出卷号"),
      QStringLiteral("文件")};
  QCommandLineOption output{
      "output", QStringLiteral("题目文件的路径；默认在临时文件夹里，名为“题目列表”加日期和时间"),
      QStringLiteral("路径")};
  // Read with toULongLong, so the accepted range is that of a 64-bit unsigned value.
  QCommandLineOption seed{"seed",
                          QStringLiteral("随机数的种子，0 到 18446744073709551615；默认取自时钟"),
                          QStringLiteral("N")};
  QCommandLineOption yes{"yes", QStringLiteral("对“提示”的问题回答“确定”；不加时按“取消”结束")};
  QCommandLineOption settings{"settings", QStringLiteral("设置文件；默认为程序旁的 SystemSet.ini"),
                              QStringLiteral("文件")};
  QCommandLineOption open{"open", QStringLiteral("写好后用桌面上相应的程序打开题目文件")};
  QCommandLineOption help{{"h", "help"}, QStringLiteral("显示这些说明")};

  // Registration order is the order in which help lists the options, and it differs from member
  // order: preset comes first.
  void AddTo(QCommandLineParser& parser) const {
    parser.addOptions({preset,
                       ops,
                       numbers,
                       mixed,
                       addLimit,
                       addMode,
                       subLimit,
                       subMode,
                       mulDigits,
                       mulRandom,
                       divDigits,
                       divRandom,
                       divMode,
                       blank,
                       form,
                       count,
                       perRow,
                       renumberPages,
                       noRenumberPages,
                       noRepeat,
                       format,
                       vertical,
                       answers,
                       output,
                       seed,
                       yes,
                       settings,
                       open,
                       listPresets,
                       savePreset,
                       removePreset,
                       sheet,
                       copies,
                       numbering,
                       answersPlacement,
                       answerQr,
                       answerQrOnSheet,
                       title,
                       saveSheet,
                       from,
                       help});
  }
};

// Keeps the first problem found, the one a reader meets first on the command line.
void Fail(QString& error, const QString& message) {
  // Readers keep going after a failure, so later options are still read into the request. Only the
  // message is first-wins.
  if (error.isEmpty()) error = message;
}

// Reads the option's value as one of `words`; reports a value that is none of them.
std::optional<int> WordIndex(const QCommandLineParser& parser, const QCommandLineOption& option,
                             std::span<const char* const> words, QString& error) {
  // An unset option and an invalid value both give nullopt. Only the error string tells the two
  // apart.
  if (!parser.isSet(option)) return std::nullopt;
  const QString value = parser.value(option);
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Matching is exact and case-sensitive. The result is the word's position in words; for
    // example, the third word gives 2.
    if (value == QLatin1String(words[i])) return static_cast<int>(i);
  }
  QStringList accepted;
  for (const char* word : words) accepted << QString::fromLatin1(word);
  // constLast picks the option's last name, which is its long form when a short name is listed
  // first.
  Fail(error, QStringLiteral("选项 --%1 的值“%2”无效，可用：%3")
                  .arg(option.names().constLast(), value, accepted.join(u'、')));
  return std::nullopt;
}

std::optional<int> Integer(const QCommandLineParser& parser, const QCommandLineOption& option,
                           QString& error) {
  if (!parser.isSet(option)) return std::nullopt;
  bool ok = false;
  // A value outside int's range fails toInt and is reported as not an integer. Range checks are
  // left to the caller.
  const int value = parser.value(option).toInt(&ok);
  if (ok) return value;
  Fail(error, QStringLiteral("选项 --%1 需要一个整数，而不是“%2”")
                  .arg(option.names().constLast(), parser.value(option)));
  return std::nullopt;
}

std::optional<std::pair<int, int>> IntegerPair(const QCommandLineParser& parser,
                                               const QCommandLineOption& option, QString& error) {
  if (!parser.isSet(option)) return std::nullopt;
  // "2,1" splits into two parts. "2" and "2,1,3" give one and three parts and are refused.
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
  // An empty value splits into one empty word, which matches nothing and is refused.
  for (const QString& word : parser.value(option).split(u',')) {
    const auto found =
        std::find_if(words::kOperations.begin(), words::kOperations.end(),
                     [&](const char* known) { return word == QLatin1String(known); });
    if (found == words::kOperations.end()) {
      Fail(error, QStringLiteral("选项 --ops 里的“%1”无效，可用：add、sub、mul、div").arg(word));
      // An unknown word returns an all-false array, so no operation stays ticked from the words
      // before it.
      return {};
    }
    // The tick's index is the word's position in words::kOperations, so the array follows that
    // table's order.
    ticked[static_cast<std::size_t>(found - words::kOperations.begin())] = true;
  }
  return ticked;
}

// Without --format the output's extension chooses it; an extension of another format than
// --format names is refused rather than written with the wrong contents.
void SettleFormat(GenerateRequest& request, const std::optional<int>& formatWord, QString& error) {
  // There is nothing to settle without --output. If the extension names no known format, the
  // format stays as given or unset.
  if (!request.outputPath) return;
  const ExportFormat* byExtension = FormatOfPath(*request.outputPath);
  if (byExtension == nullptr) return;
  if (!formatWord) {
    request.format = byExtension->kind;
  } else if (static_cast<ExportKind>(*formatWord) != byExtension->kind) {
    const ExportFormat& named = FormatOf(static_cast<ExportKind>(*formatWord));
    Fail(error,
         QStringLiteral("输出文件“%1”的扩展名与 --format %2 不符；请改用扩展名 .%3，"
                        "或去掉 --format")
             .arg(*request.outputPath, QLatin1String(named.word), QLatin1String(named.extension)));
  }
}

}  // namespace

QString ParserError(const QCommandLineParser& parser) {
  // Unknown options take priority over the parser's error text. One-letter names get one dash and
  // longer names two; for example, x and seeds are shown as -x and --seeds.
  if (!parser.unknownOptionNames().isEmpty()) {
    QStringList names;
    for (const QString& name : parser.unknownOptionNames()) {
      names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    }
    return QStringLiteral("未知的选项：") + names.join(QStringLiteral("、"));
  }
  // errorText comes from Qt unchanged, after the prefix.
  return QStringLiteral("选项有误：") + parser.errorText();
}

namespace {

void ReadSheetOptions(const QCommandLineParser& parser, const Options& options,
                      GenerateRequest& request, QString& error) {
  // --sheet is kept as text; the file is not opened or read here.
  if (parser.isSet(options.sheet)) request.sheetPath = parser.value(options.sheet);
  if (const std::optional<int> copies = Integer(parser, options.copies, error)) {
    // --copies 0 is refused by this range check, while --copies x has already been refused by
    // Integer.
    if (*copies >= 1 && *copies <= sections::kMaxCopies) {
      request.copies = copies;
    } else {
      Fail(error, QStringLiteral("选项 --copies 只能是 1 到 %1").arg(sections::kMaxCopies));
    }
  }
  if (const std::optional<int> word =
          WordIndex(parser, options.numbering, words::kNumbering, error)) {
    // Index 0 of words::kNumbering is continuous numbering; any other index means per-section.
    request.numbering =
        *word == 0 ? sections::Numbering::Continuous : sections::Numbering::PerSection;
  }
  if (const std::optional<int> word =
          WordIndex(parser, options.answersPlacement, kPlacementWords, error)) {
    constexpr std::array<sections::AnswerPlacement, 3> kPlacements{
        sections::AnswerPlacement::AfterEachCopy, sections::AnswerPlacement::AfterAllCopies,
        sections::AnswerPlacement::TeachersKey};
    request.answerPlacement = kPlacements[static_cast<std::size_t>(*word)];
  }
  // --answer-qr-on-sheet wins when both QR options are given.
  if (parser.isSet(options.answerQrOnSheet)) {
    request.answerQr = sections::AnswerQr::Sheet;
  } else if (parser.isSet(options.answerQr)) {
    request.answerQr = sections::AnswerQr::AnswerPages;
  }
  // Kept as a path only; nothing is written here.
  if (parser.isSet(options.saveSheet)) request.saveSheetPath = parser.value(options.saveSheet);
  if (parser.isSet(options.title)) {
    request.title = parser.value(options.title);
    // The title is stored before the check, so the request holds it even when the error is set.
    if (const std::optional<QString> problem = sections::TitleProblem(*request.title)) {
      Fail(error, QStringLiteral("选项 --title ") + *problem);
    }
  }
}

// takesSheetNumber separates answers, which takes one positional sheet number or --from, from
// generate, which takes neither.
ParsedGenerate ParseArguments(const QStringList& arguments, bool takesSheetNumber) {
  const Options options;
  QCommandLineParser parser;
  options.AddTo(parser);
  ParsedGenerate parsed;
  const bool understood = parser.parse(arguments);
  // Asking for help gets the help, whatever else the line holds.
  if (parser.isSet(options.help)) {
    // Only help is set; no other option is read into the request.
    parsed.request.help = true;
    return parsed;
  }
  if (!understood) {
    parsed.error = ParserError(parser);
    return parsed;
  }
  // Copied so that the sheet number can be taken off the front before the remaining arguments are
  // checked.
  QStringList positional = parser.positionalArguments();
  if (parser.isSet(options.from) && !takesSheetNumber) {
    // This check comes before the sheet number, so generate with --from is refused by this message
    // even when positional arguments also follow.
    parsed.error = QStringLiteral("--from 只用于 tandrel answers");
    return parsed;
  }
  if (parser.isSet(options.from)) parsed.request.fromPath = parser.value(options.from);
  if (takesSheetNumber && !positional.isEmpty()) {
    // With both a number and --from, the first positional argument becomes the number and --from
    // is kept as well.
    parsed.request.sheetNumber = positional.takeFirst();
  } else if (takesSheetNumber && !parsed.request.fromPath) {
    parsed.error = QStringLiteral(
        "缺少卷号；用法：tandrel answers 卷号 [选项] 或 tandrel answers --from 题目文件");
    return parsed;
  }
  // Anything left over is refused; for example, in "answers 12 13", 13 remains.
  if (!positional.isEmpty()) {
    parsed.error = QStringLiteral("多余的参数：") + positional.join(u' ');
    return parsed;
  }
  GenerateRequest& request = parsed.request;
  QString& error = parsed.error;
  // From here on, readers only add to the error, and the request is filled as far as the values
  // allow.
  ReadSheetOptions(parser, options, request, error);
  request.operationsGiven = parser.isSet(options.ops);
  // operationsGiven records that the option was present. operations stays all false both without
  // --ops and when --ops holds an unknown word.
  if (request.operationsGiven) request.operations = Operations(parser, options.ops, error);
  if (parser.isSet(options.preset)) request.preset = parser.value(options.preset);
  request.noRepeat = parser.isSet(options.noRepeat);
  request.listPresets = parser.isSet(options.listPresets);
  if (parser.isSet(options.savePreset)) request.savePreset = parser.value(options.savePreset);
  if (parser.isSet(options.removePreset)) request.removePreset = parser.value(options.removePreset);
  if (const std::optional<int> numbers = Integer(parser, options.numbers, error)) {
    // Only 2 and 3 are accepted. Any other integer sets the error and leaves operandCount empty.
    if (*numbers == 2 || *numbers == 3) {
      request.operandCount = numbers;
    } else {
      Fail(error, QStringLiteral("选项 --numbers 只能是 2 或 3"));
    }
  }
  request.mixed = parser.isSet(options.mixed);
  request.addLimit = Integer(parser, options.addLimit, error);
  request.carryIndex = WordIndex(parser, options.addMode, EntryOf(Choice::AddMode).words, error);
  request.subLimit = Integer(parser, options.subLimit, error);
  request.borrowIndex = WordIndex(parser, options.subMode, EntryOf(Choice::SubMode).words, error);
  // The digit pairs are not range-checked here.
  request.mul.digits = IntegerPair(parser, options.mulDigits, error);
  request.mul.random = parser.isSet(options.mulRandom);
  request.div.digits = IntegerPair(parser, options.divDigits, error);
  request.div.random = parser.isSet(options.divRandom);
  request.divisionIndex = WordIndex(parser, options.divMode, EntryOf(Choice::DivMode).words, error);
  // Indexes kBlankOptionWords, not the Blank entry's words, so the extra preset word is accepted
  // as well.
  request.blankIndex = WordIndex(parser, options.blank, kBlankOptionWords, error);
  request.formIndex = WordIndex(parser, options.form, kFormOptionWords, error);
  if (parser.isSet(options.count)) {
    // Typed into the count box as given; the box's own leaving check settles the value.
    static const QRegularExpression kWholeNumber(QStringLiteral("^-?[0-9]+$"));
    request.countText = parser.value(options.count);
    // The pattern allows a minus sign and any length, so values like -5 or 99999999999 pass as
    // text even though int cannot hold the second.
    if (!kWholeNumber.match(*request.countText).hasMatch()) {
      Fail(error, QStringLiteral("选项 --count 需要一个整数，而不是“%1”").arg(*request.countText));
    }
  }
  request.perRow = Integer(parser, options.perRow, error);
  // Giving both forms is an error. Giving neither leaves renumberPages unset.
  if (parser.isSet(options.renumberPages) && parser.isSet(options.noRenumberPages)) {
    Fail(error, QStringLiteral("--renumber-pages 和 --no-renumber-pages 只能选一个"));
  } else if (parser.isSet(options.renumberPages) || parser.isSet(options.noRenumberPages)) {
    request.renumberPages = parser.isSet(options.renumberPages);
  }
  const std::optional<int> format =
      WordIndex(parser, options.format, EntryOf(Choice::Format).words, error);
  if (format) request.format = static_cast<ExportKind>(*format);
  request.vertical = parser.isSet(options.vertical);
  request.answers = parser.isSet(options.answers);
  if (parser.isSet(options.output)) request.outputPath = parser.value(options.output);
  // Must come after --output and --format are read, because SettleFormat compares the two and may
  // set the format from the extension.
  SettleFormat(request, format, error);
  if (parser.isSet(options.seed)) {
    bool ok = false;
    // On failure, toULongLong returns 0, so the seed is set to 0 along with the error.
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

// Generate takes no positional arguments and refuses --from.
ParsedGenerate ParseGenerateArguments(const QStringList& arguments) {
  return ParseArguments(arguments, false);
}

// Answers needs a sheet number, --from, or both.
ParsedGenerate ParseAnswersArguments(const QStringList& arguments) {
  return ParseArguments(arguments, true);
}

// Lists the exercise options the request sets as --name, for example "--preset" and "--count".
// Output, seed, format, answers and sheet options are left out.
QStringList ExerciseOptionsGiven(const GenerateRequest& request) {
  QStringList given;
  const auto note = [&given](bool set, std::string_view name) {
    if (set) given << QStringLiteral("--") + QLatin1String(name);
  };
  note(request.preset.has_value(), "preset");
  note(request.operationsGiven, OptionOf(Choice::Operations));
  note(request.operandCount.has_value(), OptionOf(Choice::Numbers));
  note(request.mixed, OptionOf(Choice::Mixed));
  note(request.addLimit.has_value(), OptionOf(Choice::AddLimit));
  note(request.carryIndex.has_value(), OptionOf(Choice::AddMode));
  note(request.subLimit.has_value(), OptionOf(Choice::SubLimit));
  note(request.borrowIndex.has_value(), OptionOf(Choice::SubMode));
  note(request.mul.digits.has_value(), OptionOf(Choice::MulDigits));
  note(request.mul.random, OptionOf(Choice::MulRandom));
  note(request.div.digits.has_value(), OptionOf(Choice::DivDigits));
  note(request.div.random, OptionOf(Choice::DivRandom));
  note(request.divisionIndex.has_value(), OptionOf(Choice::DivMode));
  note(request.blankIndex.has_value(), OptionOf(Choice::Blank));
  note(request.formIndex.has_value(), "form");
  note(request.countText.has_value(), OptionOf(Choice::Count));
  note(request.perRow.has_value(), OptionOf(Choice::PerRow));
  note(request.noRepeat, OptionOf(Choice::NoRepeat));
  note(request.vertical, OptionOf(Choice::Vertical));
  return given;
}

// Rebuilds the choice arguments from a request. For example, add and mul ticked with a count of 20
// give the --ops option with "add,mul" and the count option with "20", with the names taken from
// the table.
QStringList ChoiceOptions(const GenerateRequest& request) {
  QStringList options;
  const auto add = [&options](std::string_view name, const QString& value = {}) {
    options << QStringLiteral("--") + QLatin1String(name);
    // A null value adds a bare flag. An empty but non-null value would still add an empty
    // argument.
    if (!value.isNull()) options << value;
  };
  const auto number = [](int value) { return QString::number(value); };
  const auto pair = [](const std::pair<int, int>& digits) {
    return QStringLiteral("%1,%2").arg(digits.first).arg(digits.second);
  };
  // The word of a list's entry.
  const auto word = [](Choice list, auto index) {
    // index may be an int or a size_t, hence the auto parameter and the cast.
    return QLatin1String(EntryOf(list).words[static_cast<std::size_t>(index)]);
  };
  if (request.preset) add("preset", *request.preset);
  if (request.operationsGiven) {
    QStringList ticked;
    // Only ticked operations are listed, each as the Operations entry's word at the same index.
    for (std::size_t i = 0; i < request.operations.size(); ++i) {
      if (request.operations[i]) ticked << word(Choice::Operations, i);
    }
    add(OptionOf(Choice::Operations), ticked.join(u','));
  }
  if (request.operandCount) add(OptionOf(Choice::Numbers), number(*request.operandCount));
  if (request.mixed) add(OptionOf(Choice::Mixed));
  if (request.addLimit) add(OptionOf(Choice::AddLimit), number(*request.addLimit));
  if (request.carryIndex)
    add(OptionOf(Choice::AddMode), word(Choice::AddMode, *request.carryIndex));
  if (request.subLimit) add(OptionOf(Choice::SubLimit), number(*request.subLimit));
  if (request.borrowIndex)
    add(OptionOf(Choice::SubMode), word(Choice::SubMode, *request.borrowIndex));
  if (request.mul.digits) add(OptionOf(Choice::MulDigits), pair(*request.mul.digits));
  if (request.mul.random) add(OptionOf(Choice::MulRandom));
  if (request.div.digits) add(OptionOf(Choice::DivDigits), pair(*request.div.digits));
  if (request.div.random) add(OptionOf(Choice::DivRandom));
  if (request.divisionIndex)
    add(OptionOf(Choice::DivMode), word(Choice::DivMode, *request.divisionIndex));
  if (request.blankIndex) {
    // blankIndex and formIndex index the option-word arrays, not the choice table, matching how
    // WordIndex read them.
    add(OptionOf(Choice::Blank), QLatin1String(kBlankOptionWords[*request.blankIndex]));
  }
  if (request.formIndex) add("form", QLatin1String(kFormOptionWords[*request.formIndex]));
  if (request.countText) add(OptionOf(Choice::Count), *request.countText);
  if (request.perRow) add(OptionOf(Choice::PerRow), number(*request.perRow));
  // A renumberPages of false gives the "no-" form rather than nothing.
  if (request.renumberPages) {
    const QString name = OptionName(Choice::RenumberPages);
    options << QStringLiteral("--") +
                   (*request.renumberPages ? name : QStringLiteral("no-") + name);
  }
  if (request.noRepeat) add(OptionOf(Choice::NoRepeat));
  // format is an ExportKind used directly as the word index, the reverse of the cast in
  // ParseArguments.
  if (request.format) add(OptionOf(Choice::Format), word(Choice::Format, *request.format));
  if (request.vertical) add(OptionOf(Choice::Vertical));
  if (request.answers) add(OptionOf(Choice::Answers));
  return options;
}

namespace {

// Every option with its caption under a usage line of the command's own, in Chinese: Qt's own
// usage line names neither the command nor the language of the rest.
QString CommandHelpText(const QString& usage, const QString& description) {
  // The help text needs only the options registered, not a parse.
  const Options options;
  QCommandLineParser parser;
  parser.setApplicationDescription(description);
  options.AddTo(parser);
  QString text = parser.helpText();
  // Qt's first line, its usage line, is replaced by the given usage, which may span several lines.
  text.replace(0, text.indexOf(u'\n'), usage);
  // Only an exact "Options:" line is replaced.
  text.replace(QStringLiteral("\nOptions:\n"), QStringLiteral("\n选项：\n"));
  return text.trimmed();
}

}  // namespace

QString AnswersHelpText() {
  // Shares every option with generate; only the usage lines and the description differ.
  return CommandHelpText(
      QStringLiteral(
          "用法：tandrel answers 卷号 [选项]\n      tandrel answers [卷号] --from 题目文件 [选项]"),
      QStringLiteral(
          "按卷号重新生成那一份题目的答案：在出题的电脑上只给卷号即可（出题记录里有它的设置）；"
          "在别的电脑上用 --from 给出题目文件（带卷号的 PDF、Excel 或 Word 文件带着出题设置），"
          "或给出生成它时的 --sheet 模板或出题的选项。答案的题号与题目上的相同，"
          "每页题目重新计数时按页分开。没有 --output "
          "时把答案输出为文本；有 --output 时把那一份题目连同答案按 --format 或扩展名写成文件。"
          "卷号与这些设置不符时拒绝。"));
}

QString GenerateHelpText() {
  // Uses the same option list as answers, so the help of both commands shows the sheet and --from
  // options as well.
  return CommandHelpText(
      QStringLiteral("用法：tandrel generate [选项]"),
      QStringLiteral(
          "按窗口中的选择生成一份题目文件，并输出它的路径。没有给出的选项保持窗口启动时的状态。"));
}

}  // namespace tandrel
