#include "sections/SheetTemplate.h"

#include <QByteArrayList>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <array>
#include <optional>
#include <span>

#include "files/GbkText.h"
#include "files/JsonReason.h"
#include "files/ReadBoundedFile.h"
#include "files/SaveWholeFile.h"
#include "generation/ChoiceTable.h"
#include "generation/Generation.h"
#include "kinds/KindForms.h"
#include "sections/SheetGeneration.h"

namespace tandrel::sections {

namespace {

// The field of a choice; the table's names are literals, so each ends with a NUL.
constexpr const char* Field(Choice choice) { return FieldOf(choice).data(); }

// In the order of AnswerPlacement.
constexpr std::array<const char*, 3> kPlacementWords{"all", "each", "key"};

constexpr std::array kSheetFields{"title",
                                  "numbering",
                                  "copies",
                                  "answerPlacement",
                                  Field(Choice::Format),
                                  Field(Choice::Answers),
                                  Field(Choice::RenumberPages),
                                  "sections"};
constexpr std::array kPresetFields{"heading",
                                   "preset",
                                   Field(Choice::Count),
                                   Field(Choice::PerRow),
                                   Field(Choice::Vertical),
                                   "form",
                                   Field(Choice::Blank)};

// A preset's form and blank, in the words of the command line.
constexpr auto kPresetFormWords = kinds::WordsOf(kinds::kFormWords);
constexpr auto kPresetBlankWords = kinds::WordsOf(kinds::kBlankWords);
constexpr std::array kOptionFields{"heading",
                                   Field(Choice::Operations),
                                   Field(Choice::Numbers),
                                   Field(Choice::Mixed),
                                   Field(Choice::AddLimit),
                                   Field(Choice::AddMode),
                                   Field(Choice::SubLimit),
                                   Field(Choice::SubMode),
                                   Field(Choice::MulDigits),
                                   Field(Choice::MulRandom),
                                   "mulRandomDigits",
                                   Field(Choice::DivDigits),
                                   Field(Choice::DivRandom),
                                   "divRandomDigits",
                                   Field(Choice::DivMode),
                                   Field(Choice::Blank),
                                   Field(Choice::Count),
                                   Field(Choice::PerRow),
                                   Field(Choice::Vertical),
                                   Field(Choice::NoRepeat)};

QString Listed(std::span<const char* const> words) {
  QStringList list;
  for (const char* word : words) list << QString::fromLatin1(word);
  return list.join(u'、');
}

// Reads the fields of one JSON object, keeping the first problem met. Every reader returns
// nothing when the field is absent or wrong.
class FieldReader {
 public:
  FieldReader(QJsonObject object, QString where)
      : m_object(std::move(object)), m_where(std::move(where)) {}

  const QString& Error() const { return m_error; }
  bool Has(const char* name) const { return m_object.contains(QLatin1String(name)); }

  void AllowOnly(std::span<const char* const> names) {
    for (const QString& key : m_object.keys()) {
      const bool known = std::any_of(names.begin(), names.end(), [&key](const char* name) {
        return key == QLatin1String(name);
      });
      if (!known) Fail(QStringLiteral("未知的字段“%1”，可用：%2").arg(key, Listed(names)));
    }
  }

  std::optional<bool> Boolean(const char* name) {
    const QJsonValue value = m_object.value(QLatin1String(name));
    if (value.isUndefined()) return std::nullopt;
    if (value.isBool()) return value.toBool();
    Fail(QStringLiteral("“%1”应为 true 或 false").arg(QLatin1String(name)));
    return std::nullopt;
  }

  std::optional<int> Integer(const char* name, int low, int high) {
    const QJsonValue value = m_object.value(QLatin1String(name));
    if (value.isUndefined()) return std::nullopt;
    return IntegerOf(value, QLatin1String(name), low, high);
  }

  std::optional<std::pair<int, int>> Pair(const char* name, int low, int high) {
    const QJsonValue value = m_object.value(QLatin1String(name));
    if (value.isUndefined()) return std::nullopt;
    const QJsonArray array = value.toArray();
    if (!value.isArray() || array.size() != 2) {
      Fail(QStringLiteral("“%1”应为两个整数，如 [2, 1]").arg(QLatin1String(name)));
      return std::nullopt;
    }
    const std::optional<int> first = IntegerOf(array[0], QLatin1String(name), low, high);
    const std::optional<int> second = IntegerOf(array[1], QLatin1String(name), low, high);
    if (!first || !second) return std::nullopt;
    return std::pair{*first, *second};
  }

  std::optional<QString> Text(const char* name) {
    const QJsonValue value = m_object.value(QLatin1String(name));
    if (value.isUndefined()) return std::nullopt;
    if (value.isString()) return value.toString();
    Fail(QStringLiteral("“%1”应为文字").arg(QLatin1String(name)));
    return std::nullopt;
  }

  template <std::size_t N>
  std::optional<int> Word(const char* name, const std::array<const char*, N>& words) {
    const std::optional<QString> text = Text(name);
    if (!text) return std::nullopt;
    for (std::size_t i = 0; i < N; ++i) {
      if (*text == QLatin1String(words[i])) return static_cast<int>(i);
    }
    Fail(QStringLiteral("“%1”的值“%2”无效，可用：%3")
             .arg(QLatin1String(name), *text, Listed(words)));
    return std::nullopt;
  }

  std::optional<std::array<bool, 4>> Operations(const char* name) {
    const QJsonValue value = m_object.value(QLatin1String(name));
    if (value.isUndefined()) return std::nullopt;
    std::array<bool, 4> ticked{};
    for (const QJsonValue& word : value.toArray()) {
      const auto found =
          std::find_if(words::kOperations.begin(), words::kOperations.end(),
                       [&](const char* known) { return word.toString() == QLatin1String(known); });
      if (found == words::kOperations.end()) break;
      ticked[static_cast<std::size_t>(found - words::kOperations.begin())] = true;
    }
    const bool none = std::none_of(ticked.begin(), ticked.end(), [](bool on) { return on; });
    if (!value.isArray() || none ||
        std::count(ticked.begin(), ticked.end(), true) != value.toArray().size()) {
      Fail(QStringLiteral("“%1”应为运算的列表，取自 %2，如 [\"add\", \"sub\"]")
               .arg(QLatin1String(name), Listed(words::kOperations)));
      return std::nullopt;
    }
    return ticked;
  }

  void Fail(const QString& problem) {
    if (m_error.isEmpty()) m_error = m_where + problem;
  }

 private:
  std::optional<int> IntegerOf(const QJsonValue& value, QLatin1String name, int low, int high) {
    const double number = value.toDouble();
    if (value.isDouble() && number >= low && number <= high && number == static_cast<int>(number)) {
      return static_cast<int>(number);
    }
    Fail(QStringLiteral("“%1”应为 %2 到 %3 的整数").arg(name).arg(low).arg(high));
    return std::nullopt;
  }

  QJsonObject m_object;
  QString m_where;
  QString m_error;
};

std::string BoxText(int value) { return std::to_string(value); }

void ReadLayout(FieldReader& reader, WindowChoices& choices) {
  if (const auto count = reader.Integer(Field(Choice::Count), kLowestBoxValue, kCountBox.highest))
    choices.countText = BoxText(*count);
  if (const auto perRow =
          reader.Integer(Field(Choice::PerRow), kLowestBoxValue, kPerRowBox.highest)) {
    choices.perRowText = BoxText(*perRow);
  }
  if (const auto vertical = reader.Boolean(Field(Choice::Vertical))) choices.vertical = *vertical;
}

void ReadPresetChoices(FieldReader& reader, kinds::PresetOverrides& overrides) {
  if (const auto form = reader.Word("form", kPresetFormWords)) {
    overrides.form = kinds::kFormWords[static_cast<std::size_t>(*form)].second;
  }
  if (const auto blank = reader.Word(Field(Choice::Blank), kPresetBlankWords)) {
    overrides.blank = kinds::kBlankWords[static_cast<std::size_t>(*blank)].second;
  }
}

void ReadOptions(FieldReader& reader, WindowChoices& choices) {
  if (const auto ops = reader.Operations(Field(Choice::Operations))) {
    choices.add = (*ops)[0];
    choices.subtract = (*ops)[1];
    choices.multiply = (*ops)[2];
    choices.divide = (*ops)[3];
  }
  if (const auto numbers = reader.Integer(Field(Choice::Numbers), 2, 3))
    choices.operands = OperandsOf(*numbers);
  if (const auto mixed = reader.Boolean(Field(Choice::Mixed))) choices.mixed = *mixed;
  if (choices.mixed && choices.operands == Operands::Two)
    reader.Fail(QStringLiteral("“mixed”要有三个数"));
  if (const auto limit =
          reader.Integer(Field(Choice::AddLimit), kLowestBoxValue, kAddLimitBox.highest))
    choices.addLimitText = BoxText(*limit);
  if (const auto mode = reader.Word(Field(Choice::AddMode), words::kCarry))
    choices.carry = static_cast<CarryMode>(*mode);
  if (const auto limit =
          reader.Integer(Field(Choice::SubLimit), kLowestBoxValue, kSubLimitBox.highest))
    choices.subLimitText = BoxText(*limit);
  if (const auto mode = reader.Word(Field(Choice::SubMode), words::kBorrow))
    choices.borrow = static_cast<BorrowMode>(*mode);
  if (const auto digits = reader.Pair(Field(Choice::MulDigits), 1, kMaxDigits)) {
    choices.mul.first = BoxText(digits->first);
    choices.mul.second = BoxText(digits->second);
  }
  if (const auto random = reader.Boolean(Field(Choice::MulRandom))) choices.mul.random = *random;
  if (const auto digits = reader.Integer("mulRandomDigits", 1, kMaxDigits)) {
    choices.mul.randomDigits = *digits;
  }
  if (const auto digits = reader.Pair(Field(Choice::DivDigits), 1, kMaxDigits)) {
    if (digits->first < digits->second) {
      reader.Fail(QStringLiteral("“divDigits”的被除数位数不能少于除数位数"));
    }
    choices.div.first = BoxText(digits->first);
    choices.div.second = BoxText(digits->second);
  }
  if (const auto random = reader.Boolean(Field(Choice::DivRandom))) choices.div.random = *random;
  if (const auto digits = reader.Integer("divRandomDigits", 1, kMaxDigits)) {
    choices.div.randomDigits = *digits;
  }
  if (const auto mode = reader.Word(Field(Choice::DivMode), words::kDivision))
    choices.division = static_cast<DivisionMode>(*mode);
  if (const auto blank = reader.Word(Field(Choice::Blank), words::kBlank))
    choices.blank = static_cast<BlankMode>(*blank);
  if (const auto noRepeat = reader.Boolean(Field(Choice::NoRepeat))) choices.noRepeat = *noRepeat;
  ReadLayout(reader, choices);
}

std::optional<SectionPlan> ReadSection(const QJsonValue& value, int index,
                                       const kinds::Catalogue* catalogue, QString& error) {
  FieldReader reader(value.toObject(), QStringLiteral("第 %1 个分组：").arg(index + 1));
  if (!value.isObject()) reader.Fail(QStringLiteral("应为 { … } 括起的一组字段"));
  SectionPlan section;
  if (const auto heading = reader.Text("heading")) {
    if (const std::optional<QString> problem = LineProblem(*heading, kMaxHeadingLength)) {
      reader.Fail(QStringLiteral("“heading”") + *problem);
    }
    section.heading = heading->toStdString();
  }
  if (reader.Has("preset")) {
    reader.AllowOnly(kPresetFields);
    const QString id = reader.Text("preset").value_or(QString());
    if (reader.Error().isEmpty() && !(catalogue && catalogue->Find(id.toStdString()))) {
      reader.Fail(
          QStringLiteral("未知的题目模板“%1”（tandrel generate --list-presets 列出所有题目模板）")
              .arg(id));
    }
    section.presetId = id.toStdString();
    ReadLayout(reader, section.choices);
    ReadPresetChoices(reader, section.overrides);
    if (const kinds::Preset* preset =
            reader.Error().isEmpty() && catalogue ? catalogue->Find(section.presetId) : nullptr) {
      if (const auto problem =
              kinds::FormProblem(kinds::Overridden(preset->parts, section.overrides))) {
        reader.Fail(QStringLiteral("题目模板“%1”不能这样出题：%2")
                        .arg(id, QString::fromStdString(*problem)));
      }
    }
  } else {
    reader.AllowOnly(kOptionFields);
    ReadOptions(reader, section.choices);
  }
  error = reader.Error();
  if (!error.isEmpty()) return std::nullopt;
  return section;
}

void ReadSheetFields(FieldReader& reader, SheetPlan& plan) {
  reader.AllowOnly(kSheetFields);
  if (const auto title = reader.Text("title")) {
    if (const std::optional<QString> problem = TitleProblem(*title)) {
      reader.Fail(QStringLiteral("“title”") + *problem);
    }
    plan.title = title->toStdString();
  }
  if (const auto numbering = reader.Word("numbering", words::kNumbering)) {
    plan.numbering = *numbering == 0 ? Numbering::Continuous : Numbering::PerSection;
  }
  if (const auto copies = reader.Integer("copies", 1, kMaxCopies)) plan.copies = *copies;
  if (const auto placement = reader.Word("answerPlacement", kPlacementWords)) {
    plan.answerPlacement = static_cast<AnswerPlacement>(*placement);
  }
  if (const auto format = reader.Word(Field(Choice::Format), words::kFormat)) {
    plan.exportKind = static_cast<ExportKind>(*format);
  }
  if (const auto answers = reader.Boolean(Field(Choice::Answers))) plan.answers = *answers;
  if (const auto renumber = reader.Boolean(Field(Choice::RenumberPages)))
    plan.renumberPerPage = *renumber;
}

// A template is written by hand, its fields in the order a reader looks for them (Qt's own
// JSON writer would sort them by name): one field a line, lists on the line of their field.
class OrderedObject {
 public:
  void Add(const char* name, const QJsonValue& value) { Add(name, Compact(value)); }
  void Add(const char* name, const QJsonArray& values) {
    QByteArrayList items;
    for (const QJsonValue& value : values) items << Compact(value);
    Add(name, '[' + items.join(", ") + ']');
  }
  void Add(const char* name, QByteArray text) {
    m_fields.push_back('"' + QByteArray(name) + "\": " + std::move(text));
  }
  QByteArray Text(int indent) const {
    const QByteArray inner(indent + 2, ' ');
    return "{\n" + inner + m_fields.join(",\n" + inner) + '\n' + QByteArray(indent, ' ') + '}';
  }

 private:
  static QByteArray Compact(const QJsonValue& value) {
    const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2);
  }
  QByteArrayList m_fields;
};

// Digit boxes have no fallback; an empty or unreadable one is written as 1.
int DigitBox(const std::string& text) { return std::clamp(ReadDigitCount(text), 1, kMaxDigits); }

QLatin1String WordOf(std::span<const char* const> words, int index) {
  const int last = static_cast<int>(words.size()) - 1;
  return QLatin1String(words[static_cast<std::size_t>(std::clamp(index, 0, last))]);
}

void AddOptions(OrderedObject& object, const WindowChoices& choices,
                const WorksheetSettings& settings) {
  QJsonArray ops;
  const std::array ticked{choices.add, choices.subtract, choices.multiply, choices.divide};
  for (std::size_t i = 0; i < ticked.size(); ++i) {
    if (ticked[i]) ops.append(QLatin1String(words::kOperations[i]));
  }
  object.Add(Field(Choice::Operations), ops);
  object.Add(Field(Choice::Numbers), settings.operandCount);
  object.Add(Field(Choice::Mixed), settings.mixed);
  object.Add(Field(Choice::AddLimit), settings.addLimit);
  object.Add(Field(Choice::AddMode), WordOf(words::kCarry, static_cast<int>(choices.carry)));
  object.Add(Field(Choice::SubLimit), settings.subLimit);
  object.Add(Field(Choice::SubMode), WordOf(words::kBorrow, static_cast<int>(choices.borrow)));
  object.Add(Field(Choice::MulDigits),
             QJsonArray{DigitBox(choices.mul.first), DigitBox(choices.mul.second)});
  object.Add(Field(Choice::MulRandom), choices.mul.random);
  object.Add("mulRandomDigits", std::clamp(choices.mul.randomDigits, 1, kMaxDigits));
  object.Add(Field(Choice::DivDigits),
             QJsonArray{DigitBox(choices.div.first), DigitBox(choices.div.second)});
  object.Add(Field(Choice::DivRandom), choices.div.random);
  object.Add("divRandomDigits", std::clamp(choices.div.randomDigits, 1, kMaxDigits));
  object.Add(Field(Choice::DivMode), WordOf(words::kDivision, static_cast<int>(choices.division)));
  object.Add(
      Field(Choice::Blank),
      WordOf(words::kBlank, static_cast<int>(choices.blank.value_or(BlankMode::Calculation))));
  object.Add(Field(Choice::NoRepeat), choices.noRepeat);
}

QByteArray SectionText(const SectionPlan& section) {
  const WorksheetSettings settings = SectionSettings(section);
  OrderedObject object;
  object.Add("heading", QString::fromStdString(section.heading));
  if (!section.presetId.empty()) {
    object.Add("preset", QString::fromStdString(section.presetId));
  } else {
    AddOptions(object, section.choices, settings);
  }
  object.Add(Field(Choice::Count), settings.problemCount);
  object.Add(Field(Choice::PerRow), settings.perRow);
  object.Add(Field(Choice::Vertical), settings.vertical);
  const kinds::PresetOverrides& overrides = section.overrides;
  if (!section.presetId.empty() && overrides.form) {
    object.Add("form",
               QString::fromLatin1(
                   kPresetFormWords[*kinds::WordIndexOf(kinds::kFormWords, *overrides.form)]));
  }
  if (!section.presetId.empty() && overrides.blank) {
    object.Add(Field(Choice::Blank),
               QString::fromLatin1(
                   kPresetBlankWords[*kinds::WordIndexOf(kinds::kBlankWords, *overrides.blank)]));
  }
  return object.Text(4);
}

}  // namespace

std::optional<QString> LineProblem(const QString& text, int maxLength) {
  const bool oneLine = std::none_of(text.begin(), text.end(),
                                    [](QChar c) { return c.category() == QChar::Other_Control; });
  if (!oneLine || text.size() > maxLength) {
    return QStringLiteral("应为一行文字，至多 %1 个字").arg(maxLength);
  }
  if (const std::optional<QString> outside = FirstOutsideGbk(text)) {
    return QStringLiteral("“%1”中的“%2”不能写进文本文件（GBK 编码里没有这个字）")
        .arg(text, *outside);
  }
  return std::nullopt;
}

std::optional<QString> TitleProblem(const QString& title) {
  return LineProblem(title, kMaxTitleLength);
}

TemplateLoad ParseSheetTemplate(const QByteArray& json, const kinds::Catalogue* catalogue) {
  TemplateLoad load;
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    load.error = QStringLiteral("第 %1 行不是有效的 JSON：%2")
                     .arg(JsonErrorLine(json, parseError))
                     .arg(JsonErrorText(parseError.error));
    return load;
  }
  if (!document.isObject()) {
    load.error = QStringLiteral("应为 { … } 括起的一组字段");
    return load;
  }
  FieldReader reader(document.object(), QString());
  ReadSheetFields(reader, load.plan);
  const QJsonValue sections = document.object().value(QLatin1String("sections"));
  if (!sections.isArray() || sections.toArray().isEmpty()) {
    reader.Fail(QStringLiteral("“sections”应列出至少一个分组"));
  }
  if (!reader.Error().isEmpty()) {
    load.error = reader.Error();
    return load;
  }
  const QJsonArray list = sections.toArray();
  // Counted before the sections are read, however many a file lists.
  if (list.size() > kMaxSections) {
    load.error = QStringLiteral("“sections”最多列出 %1 个分组，这里有 %2 个")
                     .arg(kMaxSections)
                     .arg(list.size());
    return load;
  }
  for (int i = 0; i < list.size(); ++i) {
    std::optional<SectionPlan> section = ReadSection(list[i], i, catalogue, load.error);
    if (!section) {
      load.plan = {};
      return load;
    }
    load.plan.sections.push_back(std::move(*section));
  }
  if (const std::optional<std::string> tooLarge = SheetSizeProblem(load.plan)) {
    load.error = QString::fromStdString(*tooLarge);
    load.plan = {};
  }
  return load;
}

TemplateLoad LoadSheetTemplate(const QString& path, const kinds::Catalogue* catalogue) {
  const FileRead read = ReadBoundedFile(path, kTemplateSizeLimit);
  if (!read.error.isEmpty()) {
    TemplateLoad load;
    load.error = QStringLiteral("无法读取试卷模板：") + read.error;
    return load;
  }
  TemplateLoad load = ParseSheetTemplate(read.bytes, catalogue);
  if (!load.error.isEmpty())
    load.error = QStringLiteral("试卷模板 %1 有误：").arg(path) + load.error;
  return load;
}

QByteArray SheetTemplateJson(const SheetPlan& plan) {
  OrderedObject object;
  // A sheet without a title keeps the template it always had.
  if (!plan.title.empty()) object.Add("title", QString::fromStdString(plan.title));
  object.Add("numbering",
             WordOf(words::kNumbering, plan.numbering == Numbering::Continuous ? 0 : 1));
  object.Add("copies", plan.copies);
  object.Add("answerPlacement", WordOf(kPlacementWords, static_cast<int>(plan.answerPlacement)));
  object.Add(Field(Choice::Format), WordOf(words::kFormat, static_cast<int>(plan.exportKind)));
  object.Add(Field(Choice::Answers), plan.answers);
  object.Add(Field(Choice::RenumberPages), plan.renumberPerPage);
  QByteArrayList sections;
  for (const SectionPlan& section : plan.sections) sections << SectionText(section);
  object.Add("sections", "[\n    " + sections.join(",\n    ") + "\n  ]");
  return object.Text(0) + '\n';
}

std::optional<QString> SaveSheetTemplate(const SheetPlan& plan, const QString& path) {
  if (std::optional<QString> failure = SaveWholeFileReason(path, SheetTemplateJson(plan))) {
    return QStringLiteral("无法保存试卷模板：%1（%2）")
        .arg(QDir::toNativeSeparators(path), *failure);
  }
  return std::nullopt;
}

}  // namespace tandrel::sections
