#include "kinds/PresetCatalogue.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

#include "files/JsonReason.h"
#include "files/ReadBoundedFile.h"
#include "generation/ExactArithmetic.h"
#include "generation/ExactNumbers.h"
#include "kinds/ExactKinds.h"
#include "kinds/KindForms.h"

namespace tandrel::kinds {

namespace {

// Numbers in a catalogue stay within this, so that no product of three of them overflows.
constexpr std::int64_t kLargestNumber = 1'000'000;

// The values one number of an exact kind may take are listed: no more than this many.
constexpr std::size_t kMostExactValues = 200'000;
// Decimal places of a number, a result or a rounding.
constexpr int kMostPlaces = 6;

// The keys that make a kind exact, on the kind or on one of its numbers.
constexpr std::array<const char*, 6> kExactKindKeys{"answer",       "round",      "resultPlaces",
                                                    "denominators", "noReducing", "termsTo"};
constexpr std::array<const char*, 3> kExactNumberKeys{"places", "fraction", "percent"};

bool IsExactKind(const QJsonObject& kind) {
  for (const char* key : kExactKindKeys) {
    if (kind.contains(QLatin1String(key))) return true;
  }
  const QJsonArray steps = kind.value(QLatin1String("signs")).toArray();
  if (kind.contains(QLatin1String("signs")) && steps.isEmpty()) return true;
  for (const QJsonValue& step : steps) {
    for (const QJsonValue& sign : step.toArray()) {
      if (sign.toString() == QStringLiteral("∶")) return true;
    }
  }
  for (const QJsonValue& number : kind.value(QLatin1String("numbers")).toArray()) {
    for (const char* key : kExactNumberKeys) {
      if (number.toObject().contains(QLatin1String(key))) return true;
    }
  }
  return false;
}

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Reads one entry's fields, keeping the first problem found; `where` names the entry.
class EntryReader {
 public:
  explicit EntryReader(QString where) : m_where(std::move(where)) {}

  bool Failed() const { return !m_error.isEmpty(); }
  const QString& Error() const { return m_error; }

  void Fail(const QString& problem) {
    if (m_error.isEmpty()) m_error = m_where + QStringLiteral("：") + problem;
  }

  // Every key of `object` is one of `known`: a misspelt rule must not be dropped silently.
  void OnlyKnownKeys(const QJsonObject& object, std::initializer_list<const char*> known,
                     const QString& context) {
    for (const QString& key : object.keys()) {
      const bool found = std::any_of(known.begin(), known.end(), [&key](const char* name) {
        return key == QLatin1String(name);
      });
      if (!found) Fail(context + QStringLiteral("未知的字段“%1”").arg(key));
    }
  }

  std::string RequiredText(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString() || value.toString().trimmed().isEmpty()) {
      Fail(QStringLiteral("缺少文字字段“%1”").arg(QLatin1String(key)));
      return {};
    }
    return value.toString().toStdString();
  }

  std::optional<std::int64_t> Number(const QJsonValue& value, const QString& context) {
    const double number = value.toDouble(-1);
    if (!value.isDouble() || number != static_cast<double>(static_cast<std::int64_t>(number)) ||
        number < 0 || number > static_cast<double>(kLargestNumber)) {
      Fail(context + QStringLiteral("需要 0 到 1000000 之间的整数"));
      return std::nullopt;
    }
    return static_cast<std::int64_t>(number);
  }

  std::optional<ValueRange> Range(const QJsonValue& value, const QString& context) {
    if (!value.isObject()) {
      Fail(context + QStringLiteral("需要 {\"from\": 最小值, \"to\": 最大值}"));
      return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    OnlyKnownKeys(object, {"from", "to", "multipleOf"}, context);
    const auto low = Number(object.value(QLatin1String("from")), context + QStringLiteral("from "));
    const auto high = Number(object.value(QLatin1String("to")), context + QStringLiteral("to "));
    if (!low || !high) return std::nullopt;
    if (*low > *high) {
      Fail(context + QStringLiteral("from 大于 to"));
      return std::nullopt;
    }
    std::int64_t step = 1;
    if (object.contains(QLatin1String("multipleOf"))) {
      const auto read = Number(object.value(QLatin1String("multipleOf")),
                               context + QStringLiteral("multipleOf "));
      if (!read) return std::nullopt;
      if (*read < 1) {
        Fail(context + QStringLiteral("multipleOf 要大于 0"));
        return std::nullopt;
      }
      step = *read;
    }
    return ValueRange{*low, *high, step};
  }

  std::optional<ValueRange> OptionalRange(const QJsonObject& kind, const char* key) {
    if (!kind.contains(QLatin1String(key))) return std::nullopt;
    return Range(kind.value(QLatin1String(key)), QString::fromLatin1(key) + u' ');
  }

  NumberChoice Choice(const QJsonValue& value, int index) {
    const QString context = QStringLiteral("numbers 第 %1 项 ").arg(index + 1);
    NumberChoice choice;
    const QJsonObject object = value.toObject();
    OnlyKnownKeys(object, {"from", "to", "multipleOf", "notMultipleOf", "only"}, context);
    if (object.contains(QLatin1String("only"))) {
      const QJsonArray only = object.value(QLatin1String("only")).toArray();
      if (only.isEmpty()) Fail(context + QStringLiteral("only 需要至少一个数"));
      for (const QJsonValue& number : only) {
        if (const auto read = Number(number, context + QStringLiteral("only "))) {
          choice.only.push_back(*read);
        }
      }
      return choice;
    }
    QJsonObject bounds;
    bounds.insert(QStringLiteral("from"), object.value(QLatin1String("from")));
    bounds.insert(QStringLiteral("to"), object.value(QLatin1String("to")));
    if (const auto range = Range(bounds, context)) choice.range = *range;
    if (object.contains(QLatin1String("multipleOf"))) {
      const auto step = Number(object.value(QLatin1String("multipleOf")),
                               context + QStringLiteral("multipleOf "));
      if (step && *step < 1) Fail(context + QStringLiteral("multipleOf 至少是 1"));
      if (step) choice.multipleOf = std::max<std::int64_t>(1, *step);
    }
    choice.notMultipleOf = LeftOutMultiples(object, context);
    return choice;
  }

  // "notMultipleOf": 100 leaves the 整百数 out of a range of 几百几十.
  std::int64_t LeftOutMultiples(const QJsonObject& object, const QString& context) {
    if (!object.contains(QLatin1String("notMultipleOf"))) return 0;
    const auto step = Number(object.value(QLatin1String("notMultipleOf")),
                             context + QStringLiteral("notMultipleOf "));
    if (step && *step < 2) Fail(context + QStringLiteral("notMultipleOf 至少是 2"));
    return step.value_or(0);
  }

  // "trivialShare": 0.1 lets at most a tenth of the drawn exercises be trivial.
  std::optional<double> TrivialShare(const QJsonObject& kind) {
    if (!kind.contains(QLatin1String("trivialShare"))) return std::nullopt;
    const QJsonValue value = kind.value(QLatin1String("trivialShare"));
    const double share = value.toDouble(-1);
    if (!value.isDouble() || share < 0 || share > 1) {
      Fail(QStringLiteral("trivialShare 需要 0 到 1 之间的数"));
      return std::nullopt;
    }
    return share;
  }

  // Two places of an exercise's numbers counted from 1, the earlier first, as 0-based places;
  // nothing when they are not.
  std::optional<std::array<std::size_t, 2>> PlacePair(const QJsonArray& places,
                                                      std::size_t numberCount,
                                                      const QString& context) {
    if (places.size() != 2) return std::nullopt;
    const std::int64_t first = Number(places[0], context).value_or(0);
    const std::int64_t second = Number(places[1], context).value_or(0);
    if (first < 1 || first >= second || static_cast<std::uint64_t>(second) > numberCount) {
      return std::nullopt;
    }
    return std::array<std::size_t, 2>{static_cast<std::size_t>(first - 1),
                                      static_cast<std::size_t>(second - 1)};
  }

  // "roundPair": {"numbers": [2, 3], "multipleOf": 100}: places counted from 1, as read.
  std::optional<RoundPair> ReadRoundPair(const QJsonObject& kind, std::size_t numberCount) {
    if (!kind.contains(QLatin1String("roundPair"))) return std::nullopt;
    const QString context = QStringLiteral("roundPair ");
    const QJsonObject object = kind.value(QLatin1String("roundPair")).toObject();
    OnlyKnownKeys(object, {"numbers", "multipleOf", "together"}, context);
    const QJsonArray places = object.value(QLatin1String("numbers")).toArray();
    const auto step =
        Number(object.value(QLatin1String("multipleOf")), context + QStringLiteral("multipleOf "));
    const std::optional<std::array<std::size_t, 2>> at = PlacePair(places, numberCount, context);
    if (numberCount < 3 || !at) {
      Fail(context +
           QStringLiteral("需要三个数的题里的两个位置，如 [2, 3]（或四个数的题里的两个位置）"));
      return std::nullopt;
    }
    if (!step || *step < 2) {
      Fail(context + QStringLiteral("multipleOf 至少是 2"));
      return std::nullopt;
    }
    RoundPair pair{(*at)[0], (*at)[1], *step, std::nullopt};
    if (object.contains(QLatin1String("together"))) {
      const QString together = object.value(QLatin1String("together")).toString();
      if (together != QStringLiteral("+") && together != QStringLiteral("×")) {
        Fail(context + QStringLiteral("together 只能是 \"+\"（相加）或 \"×\"（相乘）"));
      }
      pair.added = together == QStringLiteral("+");
    }
    return pair;
  }

  template <typename Enum, std::size_t N>
  Enum Word(const QJsonObject& object, const char* key,
            const std::array<std::pair<const char*, Enum>, N>& words, Enum fallback,
            const QString& context = {}) {
    if (!object.contains(QLatin1String(key))) return fallback;
    const QString value = object.value(QLatin1String(key)).toString();
    QStringList accepted;
    for (const auto& [word, meaning] : words) {
      if (value == QLatin1String(word)) return meaning;
      accepted << QLatin1String(word);
    }
    Fail(context + QStringLiteral("%1 的值“%2”无效，可用：%3")
                       .arg(QLatin1String(key), value, accepted.join(u'、')));
    return fallback;
  }

  Regrouping ReadRegrouping(const QJsonObject& kind, const char* key) {
    Regrouping rule;
    if (!kind.contains(QLatin1String(key))) return rule;
    const QJsonObject object = kind.value(QLatin1String(key)).toObject();
    const QString context = QString::fromLatin1(key) + u' ';
    OnlyKnownKeys(object, {"units", "columns"}, context);
    rule.units =
        Word(object, "units",
             std::array<std::pair<const char*, UnitsRule>, 3>{
                 {{"any", UnitsRule::Any}, {"none", UnitsRule::None}, {"must", UnitsRule::Must}}},
             UnitsRule::Any, context);
    rule.columns = Word(
        object, "columns",
        std::array<std::pair<const char*, ColumnsRule>, 5>{{{"any", ColumnsRule::Any},
                                                            {"none", ColumnsRule::None},
                                                            {"one", ColumnsRule::One},
                                                            {"atLeastOne", ColumnsRule::AtLeastOne},
                                                            {"all", ColumnsRule::All}}},
        ColumnsRule::Any, context);
    return rule;
  }

  std::vector<Operation> Signs(const QJsonValue& value, int step) {
    const QString context = QStringLiteral("signs 第 %1 步 ").arg(step + 1);
    std::vector<Operation> signs;
    const QJsonArray words = value.toArray();
    if (words.isEmpty()) Fail(context + QStringLiteral("需要至少一个运算符号"));
    for (const QJsonValue& word : words) {
      static const std::array<std::pair<QString, Operation>, 4> kSigns{{
          {QStringLiteral("+"), Operation::Add},
          {QStringLiteral("-"), Operation::Subtract},
          {QStringLiteral("×"), Operation::Multiply},
          {QStringLiteral("÷"), Operation::Divide},
      }};
      const auto found = std::find_if(kSigns.begin(), kSigns.end(), [&word](const auto& sign) {
        return word.toString() == sign.first;
      });
      if (found == kSigns.end()) {
        Fail(context + QStringLiteral("运算符号“%1”无效，可用：+、-、×、÷").arg(word.toString()));
      } else if (std::find(signs.begin(), signs.end(), found->second) == signs.end()) {
        signs.push_back(found->second);
      }
    }
    return signs;
  }

  ExerciseKind Kind(const QJsonValue& value) {
    ExerciseKind kind;
    if (!value.isObject()) {
      Fail(QStringLiteral("题型需要是一个对象"));
      return kind;
    }
    const QJsonObject object = value.toObject();
    if (IsExactKind(object)) return ExactKind(object);
    OnlyKnownKeys(
        object,
        {"signs", "numbers", "carry", "borrow", "intermediate", "result", "quotient", "remainder",
         "noTrivialFactors", "noSelfCancelling", "pairing", "brackets", "blank", "trivialShare",
         "roundPair", "form", "compare", "sameNumbers", "equation"},
        {});
    const QJsonArray steps = object.value(QLatin1String("signs")).toArray();
    const QJsonArray numbers = object.value(QLatin1String("numbers")).toArray();
    if (steps.size() < 1 || steps.size() > 3) {
      Fail(QStringLiteral("signs 需要 1 到 3 步"));
      return kind;
    }
    if (numbers.size() != steps.size() + 1) {
      Fail(QStringLiteral("numbers 需要比 signs 多一项（%1 步要 %2 个数）")
               .arg(steps.size())
               .arg(steps.size() + 1));
      return kind;
    }
    for (int step = 0; step < steps.size(); ++step) kind.steps.push_back(Signs(steps[step], step));
    for (int i = 0; i < numbers.size(); ++i) kind.numbers.push_back(Choice(numbers[i], i));
    kind.carry = ReadRegrouping(object, "carry");
    kind.borrow = ReadRegrouping(object, "borrow");
    kind.intermediate = OptionalRange(object, "intermediate");
    kind.result = OptionalRange(object, "result");
    kind.quotient = OptionalRange(object, "quotient");
    kind.remainder =
        Word(object, "remainder",
             std::array<std::pair<const char*, RemainderRule>, 3>{{{"none", RemainderRule::None},
                                                                   {"must", RemainderRule::Must},
                                                                   {"any", RemainderRule::Any}}},
             RemainderRule::None);
    kind.noTrivialFactors = object.value(QLatin1String("noTrivialFactors")).toBool(false);
    kind.noSelfCancelling = object.value(QLatin1String("noSelfCancelling")).toBool(false);
    kind.signPairing = Word(
        object, "pairing",
        std::array<std::pair<const char*, SignPairing>, 3>{{{"any", SignPairing::Any},
                                                            {"same", SignPairing::Same},
                                                            {"different", SignPairing::Different}}},
        SignPairing::Any);
    if (steps.size() == 3) {
      kind.nested = ReadNested(object);
    } else {
      kind.brackets = ReadBrackets(object);
    }
    kind.sameNumbers = ReadSameNumbers(object, kind.numbers.size());
    kind.blank = Blank(object);
    kind.form = Form(object);
    kind.trivialShare = TrivialShare(object);
    kind.roundPair = ReadRoundPair(object, kind.numbers.size());
    kind.compare = ReadCompare(object);
    ReadEquationForm(object, kind);
    CheckCombination(kind);
    return kind;
  }

  void ReadEquationForm(const QJsonObject& object, ExerciseKind& kind) {
    kind.equation = ReadEquation(object);
    // An equation is solved in step lines unless the entry says otherwise (and is refused).
    if (kind.equation && !kind.form) kind.form = PracticeForm::StepLines;
  }

  BlankPlace Blank(const QJsonObject& object) {
    return Word(
        object, "blank",
        std::array<std::pair<const char*, BlankPlace>, 6>{{{"result", BlankPlace::Result},
                                                           {"anyNumber", BlankPlace::AnyNumber},
                                                           {"random", BlankPlace::Random},
                                                           {"first", BlankPlace::First},
                                                           {"second", BlankPlace::Second},
                                                           {"third", BlankPlace::Third}}},
        BlankPlace::Result);
  }

  // The practice form of a kind, or of every kind of a preset that has none of its own.
  std::optional<PracticeForm> Form(const QJsonObject& object) {
    if (!object.contains(QLatin1String("form"))) return std::nullopt;
    return Word(object, "form", kFormWords, PracticeForm::Row);
  }

  // A preset's form goes to its kinds without one; then each kind's form and blank must fit.
  void SettleForms(std::vector<ExerciseKind>& parts, const std::optional<PracticeForm>& form) {
    for (ExerciseKind& kind : parts) {
      if (!kind.form) kind.form = form;
      if (const std::optional<std::string> problem = FormProblem(kind)) {
        Fail(QString::fromStdString(*problem));
      }
    }
  }

 private:
  // "equation": "linear" solves for the number at the blank; "a:b=x:c" and its like print the
  // kind's m×n÷p as a proportion with x at the place shown.
  std::optional<EquationRule> ReadEquation(const QJsonObject& kind) {
    if (!kind.contains(QLatin1String("equation"))) return std::nullopt;
    static const std::array<std::pair<QString, EquationRule>, 5> kShapes{{
        {QStringLiteral("linear"), {false, 0}},
        {QStringLiteral("x:a=b:c"), {true, 0}},
        {QStringLiteral("a:x=b:c"), {true, 1}},
        {QStringLiteral("a:b=x:c"), {true, 2}},
        {QStringLiteral("a:b=c:x"), {true, 3}},
    }};
    const QString word = kind.value(QLatin1String("equation")).toString();
    for (const auto& [shape, rule] : kShapes) {
      if (word == shape) return rule;
    }
    Fail(QStringLiteral("equation 的值“%1”无效，可用：linear（方程，x 在 blank 的位置）、"
                        "x:a=b:c、a:x=b:c、a:b=x:c、a:b=c:x（比例）")
             .arg(word));
    return std::nullopt;
  }

  // A number of an exact kind written in the catalogue: 3, 2.5, "2.50", "3/4", "1又1/2".
  std::optional<ExactNumber> ExactValue(const QJsonValue& value, const QString& context) {
    QString text;
    if (value.isString()) {
      text = value.toString();
    } else if (value.isDouble()) {
      // Fifteen significant digits give back exactly the decimal that was written.
      text = QString::number(value.toDouble(), 'g', 15);
    }
    const Result<ExactNumber> number = ParseExactNumber(text.toStdString());
    const ExactNumber largest = ExactNumber::Whole(kLargestNumber);
    if (text.isEmpty() || !number || Compare(*number, ExactNumber::Whole(0)) < 0 ||
        Compare(*number, largest) > 0) {
      Fail(context + QStringLiteral("需要 0 到 1000000 之间的数（整数、小数如 \"2.5\" 或分数如 "
                                    "\"3/4\"）"));
      return std::nullopt;
    }
    return Written(*number, Writing::Plain);
  }

  // A whole number from `low` to `high` under `key`, or `fallback` when the key is absent.
  int SmallNumber(const QJsonObject& object, const char* key, int low, int high, int fallback,
                  const QString& context) {
    if (!object.contains(QLatin1String(key))) return fallback;
    const std::optional<std::int64_t> read =
        Number(object.value(QLatin1String(key)), context + QString::fromLatin1(key) + u' ');
    if (read && (*read < low || *read > high)) {
      Fail(
          context +
          QStringLiteral("%1 需要 %2 到 %3 之间的整数").arg(QLatin1String(key)).arg(low).arg(high));
    }
    return static_cast<int>(std::clamp<std::int64_t>(read.value_or(fallback), low, high));
  }

  // "places": 1, or [1, 2] for one or two places.
  void ReadPlaces(const QJsonObject& object, ExactChoice& choice, const QString& context) {
    const QJsonValue places = object.value(QLatin1String("places"));
    if (places.isArray()) {
      const QJsonArray pair = places.toArray();
      QJsonObject bounds;
      bounds.insert(QStringLiteral("from"), pair.size() == 2 ? pair[0] : QJsonValue());
      bounds.insert(QStringLiteral("to"), pair.size() == 2 ? pair[1] : QJsonValue());
      choice.fewestPlaces = SmallNumber(bounds, "from", 0, kMostPlaces, 0, context + "places ");
      choice.mostPlaces = SmallNumber(bounds, "to", 0, kMostPlaces, 0, context + "places ");
      if (pair.size() != 2 || choice.fewestPlaces > choice.mostPlaces) {
        Fail(context + QStringLiteral("places 需要一个数或 [最少, 最多]，如 [1, 2]"));
      }
      return;
    }
    choice.fewestPlaces = choice.mostPlaces =
        SmallNumber(object, "places", 0, kMostPlaces, 0, context);
  }

  // "denominators": {"from": 2, "to": 9} or [2, 4, 8].
  std::vector<std::int64_t> Denominators(const QJsonObject& object, const QString& context) {
    const QJsonValue value = object.value(QLatin1String("denominators"));
    std::vector<std::int64_t> denominators;
    if (value.isArray()) {
      for (const QJsonValue& number : value.toArray()) {
        if (const auto read = Number(number, context + QStringLiteral("denominators "))) {
          denominators.push_back(*read);
        }
      }
    } else if (!object.contains(QLatin1String("denominators"))) {
      // Reported below with the form it takes.
    } else if (const auto range = Range(value, context + QStringLiteral("denominators "))) {
      for (std::int64_t d = range->low; d <= range->high; d += range->multipleOf) {
        denominators.push_back(d);
      }
    }
    const bool tooSmall = std::any_of(denominators.begin(), denominators.end(),
                                      [](std::int64_t d) { return d < 2 || d > 1000; });
    if (denominators.empty() || tooSmall) {
      Fail(context + QStringLiteral("分数需要 denominators：2 到 1000 之间的分母，如 "
                                    "{\"from\": 2, \"to\": 9} 或 [2, 4, 8]"));
    }
    std::sort(denominators.begin(), denominators.end());
    denominators.erase(std::unique(denominators.begin(), denominators.end()), denominators.end());
    return denominators;
  }

  ExactChoice ExactNumberChoice(const QJsonValue& value, int index) {
    const QString context = QStringLiteral("numbers 第 %1 项 ").arg(index + 1);
    ExactChoice choice;
    const QJsonObject object = value.toObject();
    OnlyKnownKeys(object, {"from", "to", "places", "fraction", "denominators", "percent"}, context);
    if (object.contains(QLatin1String("fraction"))) {
      choice.kind = NumberKind::Fraction;
      choice.shape = Word(object, "fraction",
                          std::array<std::pair<const char*, FractionShape>, 3>{
                              {{"proper", FractionShape::Proper},
                               {"improper", FractionShape::Improper},
                               {"mixed", FractionShape::Mixed}}},
                          FractionShape::Proper, context);
      choice.denominators = Denominators(object, context);
      if (object.contains(QLatin1String("places")) || object.contains(QLatin1String("percent"))) {
        Fail(context + QStringLiteral("分数不能再写 places 或 percent"));
      }
      const bool proper = choice.shape == FractionShape::Proper;
      if (!proper && !object.contains(QLatin1String("to"))) {
        Fail(context + QStringLiteral("假分数和带分数需要 to（最大的值），如 \"to\": 5"));
      }
      choice.low = ExactNumber::Whole(0);
      choice.high = ExactNumber::Whole(1);
    } else {
      choice.percent = object.value(QLatin1String("percent")).toBool(false);
      if (object.contains(QLatin1String("percent")) && !object.value("percent").isBool()) {
        Fail(context + QStringLiteral("percent 只能是 true 或 false"));
      }
      ReadPlaces(object, choice, context);
      choice.kind = choice.mostPlaces > 0 ? NumberKind::Decimal : NumberKind::Whole;
      if (!object.contains(QLatin1String("from")) || !object.contains(QLatin1String("to"))) {
        Fail(context + QStringLiteral("需要 from 和 to"));
      }
    }
    for (const auto& [key, bound] :
         {std::pair{"from", &choice.low}, std::pair{"to", &choice.high}}) {
      if (!object.contains(QLatin1String(key))) continue;
      const auto read =
          ExactValue(object.value(QLatin1String(key)), context + QString::fromLatin1(key) + u' ');
      if (!read) continue;
      // A percentage's bounds are written as percentages: 1 to 100 is 1% to 100%.
      *bound = choice.percent
                   ? *MakeFraction(ValueOf(*read).numerator, ValueOf(*read).denominator * 100)
                   : *read;
    }
    if (Compare(choice.low, choice.high) > 0) Fail(context + QStringLiteral("from 大于 to"));
    if (Failed()) return choice;
    const std::size_t count = ExactValuesOf(choice).size();
    if (count == 0) Fail(context + QStringLiteral("没有符合条件的数"));
    if (count > kMostExactValues) {
      Fail(context + QStringLiteral("可取的数太多（超过 200000 个），请缩小范围或减少小数位数"));
    }
    return choice;
  }

  // A kind of decimals, fractions, percentages or ratios (see ExactRules).
  ExerciseKind ExactKind(const QJsonObject& object) {
    ExerciseKind kind;
    OnlyKnownKeys(object,
                  {"signs", "numbers", "result", "resultPlaces", "round", "answer", "denominators",
                   "noReducing", "termsTo", "pairing", "brackets", "blank", "form", "equation"},
                  {});
    ExactRules rules;
    const QJsonArray steps = object.value(QLatin1String("signs")).toArray();
    const QJsonArray numbers = object.value(QLatin1String("numbers")).toArray();
    if (steps.size() > 2) {
      Fail(QStringLiteral("小数、分数、百分数和比的题最多两步（三个数）"));
      return kind;
    }
    if (numbers.size() != steps.size() + 1) {
      Fail(QStringLiteral("numbers 需要比 signs 多一项（%1 步要 %2 个数）")
               .arg(steps.size())
               .arg(steps.size() + 1));
      return kind;
    }
    for (int step = 0; step < steps.size(); ++step) {
      QJsonArray signs = steps[step].toArray();
      const bool ratio = signs.contains(QStringLiteral("∶"));
      if (ratio && (steps.size() != 1 || signs.size() != 1)) {
        Fail(QStringLiteral("比号“∶”只能单独用于两个数的题（signs 为 [[\"∶\"]]）"));
      }
      rules.ratio = rules.ratio || ratio;
      kind.steps.push_back(ratio ? std::vector<Operation>{Operation::Divide}
                                 : Signs(steps[step], step));
    }
    for (int i = 0; i < numbers.size(); ++i) {
      rules.numbers.push_back(ExactNumberChoice(numbers[i], i));
      kind.numbers.push_back(NumberChoice{});
    }
    if (object.contains(QLatin1String("result"))) {
      const QJsonObject result = object.value(QLatin1String("result")).toObject();
      OnlyKnownKeys(result, {"from", "to"}, QStringLiteral("result "));
      if (result.contains(QLatin1String("from"))) {
        rules.resultLow = ExactValue(result.value(QLatin1String("from")), "result from ");
      }
      if (result.contains(QLatin1String("to"))) {
        rules.resultHigh = ExactValue(result.value(QLatin1String("to")), "result to ");
      }
    }
    if (object.contains(QLatin1String("resultPlaces"))) {
      rules.resultPlaces = SmallNumber(object, "resultPlaces", 0, kMostPlaces, 0, {});
    }
    if (object.contains(QLatin1String("round"))) {
      rules.roundTo = SmallNumber(object, "round", 0, kMostPlaces, 0, {});
    }
    rules.answer = Word(
        object, "answer",
        std::array<std::pair<const char*, AnswerForm>, 7>{{{"simplest", AnswerForm::Simplest},
                                                           {"fraction", AnswerForm::Fraction},
                                                           {"decimal", AnswerForm::Decimal},
                                                           {"mixed", AnswerForm::Mixed},
                                                           {"percent", AnswerForm::Percent},
                                                           {"ratio", AnswerForm::Ratio},
                                                           {"recurring", AnswerForm::Recurring}}},
        AnswerForm::Simplest);
    rules.denominators =
        Word(object, "denominators",
             std::array<std::pair<const char*, SharedDenominator>, 2>{
                 {{"same", SharedDenominator::Same}, {"different", SharedDenominator::Different}}},
             SharedDenominator::Any);
    rules.noReducing = object.value(QLatin1String("noReducing")).toBool(false);
    if (object.contains(QLatin1String("termsTo"))) {
      rules.termsTo = Number(object.value(QLatin1String("termsTo")), QStringLiteral("termsTo "));
      if (rules.termsTo && *rules.termsTo < 1) Fail(QStringLiteral("termsTo 至少是 1"));
    }
    kind.signPairing = Word(
        object, "pairing",
        std::array<std::pair<const char*, SignPairing>, 3>{{{"any", SignPairing::Any},
                                                            {"same", SignPairing::Same},
                                                            {"different", SignPairing::Different}}},
        SignPairing::Any);
    kind.brackets = ReadBrackets(object);
    kind.blank = Blank(object);
    kind.form = Form(object);
    ReadEquationForm(object, kind);
    CheckExactCombination(kind, rules);
    kind.exact = std::move(rules);
    return kind;
  }

  // Rules of an exact kind that read well alone but cannot hold together.
  void CheckExactCombination(const ExerciseKind& kind, const ExactRules& rules) {
    if (rules.roundTo && (rules.answer != AnswerForm::Simplest || rules.resultPlaces)) {
      Fail(QStringLiteral("round（保留几位小数）不能和 answer 或 resultPlaces 一起用"));
    }
    if (rules.ratio && rules.answer != AnswerForm::Ratio && rules.answer != AnswerForm::Simplest &&
        rules.answer != AnswerForm::Fraction && rules.answer != AnswerForm::Decimal) {
      Fail(QStringLiteral(
          "比的题 answer 只能是 ratio（化简比）或 simplest、fraction、decimal（求比值）"));
    }
    if (rules.answer == AnswerForm::Ratio && !rules.ratio) {
      Fail(QStringLiteral("answer 为 ratio（化简比）时 signs 要是 [[\"∶\"]]"));
    }
    if (kind.steps.empty() && (rules.answer == AnswerForm::Simplest || rules.roundTo)) {
      Fail(
          QStringLiteral("一个数的题（signs 为 []）是改写题，需要 answer：fraction、decimal、"
                         "mixed 或 percent"));
    }
    const long fractions = std::count_if(
        rules.numbers.begin(), rules.numbers.end(),
        [](const ExactChoice& choice) { return choice.kind == NumberKind::Fraction; });
    if (rules.denominators != SharedDenominator::Any && fractions < 2) {
      Fail(QStringLiteral("denominators（同分母、异分母）需要至少两个分数"));
    }
    if (rules.noReducing && rules.denominators != SharedDenominator::Same) {
      Fail(QStringLiteral("noReducing 只用于同分母分数（denominators 为 same）"));
    }
  }

  // "compare": {"within": 3} compares with a number, {"within": 10, "signs": ["×", "÷"],
  // "numbers": [..., ...]} with an expression of two numbers.
  std::optional<Comparing> ReadCompare(const QJsonObject& kind) {
    if (!kind.contains(QLatin1String("compare"))) return std::nullopt;
    const QString context = QStringLiteral("compare ");
    const QJsonValue value = kind.value(QLatin1String("compare"));
    if (!value.isObject()) {
      Fail(context + QStringLiteral("需要一个对象，如 {\"within\": 3}"));
      return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    OnlyKnownKeys(object, {"within", "signs", "numbers"}, context);
    Comparing rule;
    const auto within =
        Number(object.value(QLatin1String("within")), context + QStringLiteral("within "));
    if (within && *within < 1) Fail(context + QStringLiteral("within 至少是 1"));
    rule.within = within.value_or(1);
    const bool hasSigns = object.contains(QLatin1String("signs"));
    const QJsonArray numbers = object.value(QLatin1String("numbers")).toArray();
    if (hasSigns != object.contains(QLatin1String("numbers")) ||
        (hasSigns && numbers.size() != 2)) {
      Fail(context + QStringLiteral("右边是算式时需要 signs 和两个 numbers，是一个数时两者都不写"));
      return std::nullopt;
    }
    if (!hasSigns) return rule;
    rule.signs = Signs(object.value(QLatin1String("signs")), 0);
    for (int i = 0; i < numbers.size(); ++i) rule.numbers.push_back(Choice(numbers[i], i));
    return rule;
  }

  // "sameNumbers": [1, 3]: the first and third numbers are one number (a×b＋a×c).
  std::optional<std::array<std::size_t, 2>> ReadSameNumbers(const QJsonObject& kind,
                                                            std::size_t numberCount) {
    if (!kind.contains(QLatin1String("sameNumbers"))) return std::nullopt;
    const QString context = QStringLiteral("sameNumbers ");
    const QJsonArray places = kind.value(QLatin1String("sameNumbers")).toArray();
    const std::optional<std::array<std::size_t, 2>> at = PlacePair(places, numberCount, context);
    if (numberCount != 4 || !at) {
      Fail(context + QStringLiteral("需要四个数的题里的两个位置，如 [1, 3]"));
      return std::nullopt;
    }
    return at;
  }

  // The brackets of four numbers a b c d drawn as written: "[a(bc)]d" is [a○(b○c)]○d,
  // "abcd" none. Round brackets sit inside square ones, each holds two or three numbers.
  std::vector<Brackets> ReadNested(const QJsonObject& kind) {
    if (!kind.contains(QLatin1String("brackets"))) return {};
    const QString pattern = kind.value(QLatin1String("brackets")).toString();
    const QString problem = QStringLiteral(
        "brackets 需要用 a、b、c、d 按顺序写出四个数，用 () 和 [] 标出括号，如 "
        "\"[a(bc)]d\"（[a○(b○c)]○d）或 \"abcd\"（没有括号）");
    std::vector<Brackets> nested;
    std::vector<Brackets> open;
    int letters = 0;
    for (const QChar character : pattern) {
      if (character == QChar(u'a' + letters) && letters < 4) {
        ++letters;
      } else if (character == u'(' || character == u'[') {
        const BracketShape shape = character == u'(' ? BracketShape::Round : BracketShape::Square;
        // A square bracket holds round ones, never the other way round.
        if (!open.empty() &&
            (open.back().shape == BracketShape::Round || shape == BracketShape::Square)) {
          Fail(QStringLiteral("brackets 里小括号要写在中括号里面"));
          return {};
        }
        open.push_back({letters, 0, shape});
      } else if ((character == u')' || character == u']') && !open.empty() &&
                 (character == u')') == (open.back().shape == BracketShape::Round)) {
        Brackets closed = open.back();
        open.pop_back();
        closed.last = letters - 1;
        const int held = closed.last - closed.first + 1;
        if (held < 2 || held > 3) {
          Fail(QStringLiteral("brackets 里每对括号要括住两个或三个数"));
          return {};
        }
        const bool holdsRound =
            std::any_of(nested.begin(), nested.end(), [&closed](const Brackets& inner) {
              return inner.first >= closed.first && inner.last <= closed.last;
            });
        if (closed.shape == BracketShape::Square && !holdsRound) {
          Fail(QStringLiteral("brackets 里中括号要括住一对小括号，只有一对括号时用小括号"));
          return {};
        }
        nested.push_back(closed);
      } else {
        Fail(problem);
        return {};
      }
    }
    if (letters != 4 || !open.empty()) {
      Fail(problem);
      return {};
    }
    return nested;
  }

  // "first": (a○b)○c, "last": a○(b○c); only three numbers have a step to bracket.
  Grouping ReadBrackets(const QJsonObject& kind) {
    const Grouping brackets = Word(kind, "brackets",
                                   std::array<std::pair<const char*, Grouping>, 2>{
                                       {{"first", Grouping::First}, {"last", Grouping::Last}}},
                                   Grouping::None);
    if (brackets != Grouping::None && kind.value(QLatin1String("signs")).toArray().size() != 2) {
      Fail(QStringLiteral("brackets 只能用于三个数的题"));
    }
    return brackets;
  }

  // Rules that read well alone but cannot hold together.
  void CheckCombination(const ExerciseKind& kind) {
    if (kind.remainder != RemainderRule::None) {
      const bool twoNumberDivision = kind.steps.size() == 1 && kind.steps[0].size() == 1 &&
                                     kind.steps[0][0] == Operation::Divide;
      if (!twoNumberDivision)
        Fail(QStringLiteral("余数只能用于两个数的除法（signs 为 [[\"÷\"]]）"));
    }
    if (kind.intermediate && kind.steps.size() < 2) {
      Fail(QStringLiteral("intermediate 只能用于三个或四个数的题"));
    }
    if (kind.signPairing != SignPairing::Any && kind.steps.size() != 2) {
      Fail(QStringLiteral("pairing 只能用于三个数的题"));
    }
    if (kind.compare &&
        (kind.blank != BlankPlace::Result || kind.remainder != RemainderRule::None)) {
      Fail(QStringLiteral("compare 的题比较的是得数，不能再写 blank 或 remainder"));
    }
  }

  QString m_where;
  QString m_error;
};

struct PresetEntry {
  Preset preset;
  QStringList mix;                   // ids of the presets a revision sheet draws from
  std::optional<PracticeForm> form;  // for the kinds a revision sheet draws
};

QString EntryName(const QString& edition, const QString& term, const QJsonObject& entry,
                  int index) {
  const QString id = entry.value(QLatin1String("id")).toString();
  if (!id.isEmpty()) return QStringLiteral("题目模板“%1”").arg(id);
  return QStringLiteral("%1%2的第 %3 个题目模板").arg(edition, term).arg(index + 1);
}

}  // namespace

CatalogueLoad ParseCatalogue(const QByteArray& json) {
  return ParseCatalogues({{QString(), json}});
}

CatalogueLoad ParseCatalogues(const std::vector<CatalogueFile>& files) {
  CatalogueLoad load;
  QJsonArray editions;
  for (const CatalogueFile& file : files) {
    const QString where = file.name.isEmpty() ? QString() : file.name + QStringLiteral("：");
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
      load.error = where + QStringLiteral("题目模板文件不是有效的 JSON（第 %1 行）：%2")
                               .arg(JsonErrorLine(file.json, parseError))
                               .arg(JsonErrorText(parseError.error));
      return load;
    }
    const QJsonArray own = document.object().value(QLatin1String("editions")).toArray();
    if (own.isEmpty()) {
      load.error = where + QStringLiteral("题目模板文件里没有 editions");
      return load;
    }
    for (const QJsonValue& edition : own) editions.append(edition);
  }
  std::vector<PresetEntry> entries;
  QSet<QString> ids;
  for (const QJsonValue& editionValue : editions) {
    const QJsonObject edition = editionValue.toObject();
    const QString editionName = edition.value(QLatin1String("edition")).toString();
    for (const QJsonValue& termValue : edition.value(QLatin1String("terms")).toArray()) {
      const QJsonObject term = termValue.toObject();
      const QString termName = term.value(QLatin1String("term")).toString();
      const QJsonArray presets = term.value(QLatin1String("presets")).toArray();
      for (int index = 0; index < presets.size(); ++index) {
        const QJsonObject object = presets[index].toObject();
        EntryReader reader(EntryName(editionName, termName, object, index));
        if (editionName.isEmpty() || termName.isEmpty()) {
          reader.Fail(QStringLiteral("所在的版本或册缺少 edition 或 term"));
        }
        reader.OnlyKnownKeys(object, {"id", "unit", "name", "kind", "parts", "mix", "form"}, {});
        PresetEntry entry;
        Preset& preset = entry.preset;
        preset.id = reader.RequiredText(object, "id");
        preset.unit = reader.RequiredText(object, "unit");
        preset.name = reader.RequiredText(object, "name");
        preset.edition = editionName.toStdString();
        preset.term = termName.toStdString();
        const int sources = static_cast<int>(object.contains(QLatin1String("kind"))) +
                            static_cast<int>(object.contains(QLatin1String("parts"))) +
                            static_cast<int>(object.contains(QLatin1String("mix")));
        if (sources != 1) reader.Fail(QStringLiteral("需要 kind、parts 或 mix 三者之一"));
        if (object.contains(QLatin1String("kind"))) {
          preset.parts.push_back(reader.Kind(object.value(QLatin1String("kind"))));
        }
        for (const QJsonValue& part : object.value(QLatin1String("parts")).toArray()) {
          preset.parts.push_back(reader.Kind(part));
        }
        for (const QJsonValue& id : object.value(QLatin1String("mix")).toArray()) {
          entry.mix << id.toString();
        }
        entry.form = reader.Form(object);
        reader.SettleForms(preset.parts, entry.form);
        if (object.contains(QLatin1String("parts")) && preset.parts.empty()) {
          reader.Fail(QStringLiteral("parts 需要至少一个题型"));
        }
        if (object.contains(QLatin1String("mix")) && entry.mix.isEmpty()) {
          reader.Fail(QStringLiteral("mix 需要至少一个题目模板"));
        }
        if (!reader.Failed() && ids.contains(Text(preset.id))) {
          reader.Fail(QStringLiteral("id 与前面的题目模板重复"));
        }
        if (reader.Failed()) {
          load.error = reader.Error();
          return load;
        }
        ids.insert(Text(preset.id));
        entries.push_back(std::move(entry));
      }
    }
  }
  // A revision sheet takes the kinds of the presets it names, which may come later in the file.
  for (PresetEntry& entry : entries) {
    for (const QString& id : std::as_const(entry.mix)) {
      const auto source =
          std::find_if(entries.begin(), entries.end(),
                       [&id](const PresetEntry& other) { return Text(other.preset.id) == id; });
      if (source == entries.end() || !source->mix.isEmpty()) {
        load.error = QStringLiteral("题目模板“%1”：mix 里的“%2”%3")
                         .arg(Text(entry.preset.id), id,
                              source == entries.end() ? QStringLiteral("不存在")
                                                      : QStringLiteral("本身也是 mix"));
        return load;
      }
      entry.preset.parts.insert(entry.preset.parts.end(), source->preset.parts.begin(),
                                source->preset.parts.end());
    }
    if (!entry.mix.isEmpty()) {
      EntryReader reader(QStringLiteral("题目模板“%1”").arg(Text(entry.preset.id)));
      reader.SettleForms(entry.preset.parts, entry.form);
      if (reader.Failed()) {
        load.error = reader.Error();
        return load;
      }
    }
  }
  // Editions whose terms list no presets (a misspelt "presets") leave nothing to choose.
  if (entries.empty()) {
    load.error = QStringLiteral("题目模板文件里没有题目模板：每个 terms 应有 presets 列表");
    return load;
  }
  for (PresetEntry& entry : entries) load.catalogue.presets.push_back(std::move(entry.preset));
  return load;
}

CatalogueLoad LoadCatalogueFile(const QString& path) {
  const FileRead read = ReadBoundedFile(path, kCatalogueSizeLimit);
  if (!read.error.isEmpty()) {
    CatalogueLoad load;
    load.error = QStringLiteral("无法读取题目模板文件：") + read.error;
    return load;
  }
  return ParseCatalogue(read.bytes);
}

CatalogueLoad LoadBuiltInCatalogue() {
  std::vector<CatalogueFile> files;
  for (const char* path : kBuiltInCataloguePaths) {
    const QString name = QString::fromLatin1(path);
    const FileRead read = ReadBoundedFile(name, kCatalogueSizeLimit);
    if (!read.error.isEmpty()) {
      CatalogueLoad load;
      load.error = QStringLiteral("无法读取题目模板文件：") + read.error;
      return load;
    }
    files.push_back({QFileInfo(name).fileName(), read.bytes});
  }
  return ParseCatalogues(files);
}

}  // namespace tandrel::kinds
