/*
 * Parses one or more JSON catalogue texts into a catalogue of presets, each holding the exercise
 * kinds read from its "kind", "parts" or "mix" entry. ParseCatalogues pools the editions of every
 * file, then walks editions, terms and presets in order. Each preset gets its own EntryReader,
 * which records only the first problem met, and any failing entry stops the whole load with that
 * message. A kind goes to ExactKind when an exact key, an empty "signs" list or the ratio sign
 * appears; otherwise it is read with whole-number rules, and rules that cannot hold together are
 * checked last. Mix presets are resolved in a second pass once every id is known, so they may name
 * presets that come later, and their collected kinds have their forms settled then.
 */
#include "kinds/PresetCatalogue.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>
#include <set>
#include <utility>

#include "generation/ExactArithmetic.h"
#include "generation/ExactNumbers.h"
#include "kinds/ExactKinds.h"
#include "kinds/JsonText.h"
#include "kinds/KindForms.h"
#include "kinds/Utf8Text.h"

namespace tandrel::kinds {

namespace {

using nlohmann::json;

// Numbers in a catalogue stay within this, so that no product of three of them overflows.
constexpr std::int64_t kLargestNumber = 1'000'000;

// The values one number of an exact kind may take are listed: no more than this many.
constexpr std::size_t kMostExactValues = 200'000;
// Decimal places of a number, a result or a rounding.
constexpr int kMostPlaces = 6;

// The keys that make a kind exact, on the kind or on one of its numbers.
constexpr std::array<const char*, 6> kExactKindKeys{"answer",       "round",      "resultPlaces",
                                                    "denominators", "noReducing", "termsTo"};
// A number object carrying any of these keys makes its whole kind exact, even when the kind's own
// keys are all plain ones.
constexpr std::array<const char*, 3> kExactNumberKeys{"places", "fraction", "percent"};

// The ratio sign, which makes a kind of two numbers a ratio.
constexpr std::string_view kRatioSign = "∶";

// Decides which reader a kind goes to. It returns true on any exact key of the kind, on a present
// but empty "signs" list, on the ratio sign in any step, or on an exact key in any number object.
// A misspelt exact key is not recognised here, so its kind falls to the plain reader, whose
// OnlyKnownKeys then reports the unknown field.
bool IsExactKind(const json& kind) {
  for (const char* key : kExactKindKeys) {
    if (Has(kind, key)) return true;
  }
  const json& steps = ArrayOf(MemberOf(kind, "signs"));
  // A kind with no "signs" key also yields an empty list, but it stays plain, so the plain reader
  // reports its missing steps instead of treating it as a one-number rewriting exercise.
  if (Has(kind, "signs") && steps.empty()) return true;
  for (const json& step : steps) {
    for (const json& sign : ArrayOf(step)) {
      if (TextOf(sign) == kRatioSign) return true;
    }
  }
  for (const json& number : ArrayOf(MemberOf(kind, "numbers"))) {
    for (const char* key : kExactNumberKeys) {
      if (Has(number, key)) return true;
    }
  }
  return false;
}

// Wraps text in the curly quotes that every message uses around a key, id or value.
std::string Quoted(std::string_view text) { return "“" + std::string(text) + "”"; }

std::string Count(std::size_t number) { return std::to_string(number); }

// Reads one entry's fields, keeping the first problem found; `where` names the entry.
class EntryReader {
 public:
  // `where` is put in front of the stored message with a full-width colon, so each message names
  // its entry, e.g. 题目模板“x”：缺少文字字段“name”.
  explicit EntryReader(std::string where) : m_where(std::move(where)) {}

  // Reading goes on after a failure. Callers test Failed only where a later step would use a bad
  // value, or at the end of an entry.
  bool Failed() const { return !m_error.empty(); }
  const std::string& Error() const { return m_error; }

  void Fail(const std::string& problem) {
    // Later calls change nothing, so the reads that go on after a failure cannot hide the earliest
    // problem in reading order.
    if (m_error.empty()) m_error = m_where + "：" + problem;
  }

  // Every key of `object` is one of `known`: a misspelt rule must not be dropped silently.
  void OnlyKnownKeys(const json& object, std::initializer_list<const char*> known,
                     const std::string& context) {
    for (const auto& item : ObjectOf(object).items()) {
      const std::string& key = item.key();
      const bool found =
          std::any_of(known.begin(), known.end(), [&key](const char* name) { return key == name; });
      // The context prefixes the message, e.g. "numbers 第 2 项 " gives numbers 第 2 项 未知的字段“x”.
      // Every unknown key reaches Fail, but only the first one met is kept.
      if (!found) Fail(context + "未知的字段" + Quoted(key));
    }
  }

  std::string RequiredText(const json& object, const char* key) {
    const json* value = MemberOf(object, key);
    // A value that is present but not a string, or is blank text, counts as missing. The empty
    // result lets reading go on while the failure stops the load.
    if (!value || !value->is_string() || IsBlank(TextOf(value))) {
      Fail(std::string("缺少文字字段") + Quoted(key));
      return {};
    }
    return TextOf(value);
  }

  // Reads a whole number from 0 to kLargestNumber. The -1 default lies outside the range, so a
  // non-number fails like a negative one. A fraction fails the round trip, e.g. 2.5 casts to 2,
  // which differs from 2.5.
  std::optional<std::int64_t> Number(const json* value, const std::string& context) {
    const double number = NumberOf(value, -1);
    // The range is checked before the conversion, which a larger number would overflow.
    if (!IsNumber(value) || number < 0 || number > static_cast<double>(kLargestNumber) ||
        number != static_cast<double>(static_cast<std::int64_t>(number))) {
      Fail(context + "需要 0 到 1000000 之间的整数");
      return std::nullopt;
    }
    return static_cast<std::int64_t>(number);
  }

  // Reads {"from", "to", "multipleOf"} into a ValueRange whose step defaults to 1. Equal ends are
  // allowed and give a single value. A missing bound fails inside Number, because Number refuses a
  // missing value.
  std::optional<ValueRange> Range(const json* value, const std::string& context) {
    if (!value || !value->is_object()) {
      Fail(context + "需要 {\"from\": 最小值, \"to\": 最大值}");
      return std::nullopt;
    }
    const json& object = *value;
    OnlyKnownKeys(object, {"from", "to", "multipleOf"}, context);
    const auto low = Number(MemberOf(object, "from"), context + "from ");
    const auto high = Number(MemberOf(object, "to"), context + "to ");
    if (!low || !high) return std::nullopt;
    if (*low > *high) {
      Fail(context + "from 大于 to");
      return std::nullopt;
    }
    std::int64_t step = 1;
    if (Has(object, "multipleOf")) {
      const auto read = Number(MemberOf(object, "multipleOf"), context + "multipleOf ");
      if (!read) return std::nullopt;
      // Number accepts 0, which would be a step that never advances; this test refuses it.
      if (*read < 1) {
        Fail(context + "multipleOf 要大于 0");
        return std::nullopt;
      }
      step = *read;
    }
    return ValueRange{*low, *high, step};
  }

  // An absent key gives no range and no failure. The key name plus a space prefixes the messages,
  // e.g. result from 需要….
  std::optional<ValueRange> OptionalRange(const json& kind, const char* key) {
    if (!Has(kind, key)) return std::nullopt;
    return Range(MemberOf(kind, key), std::string(key) + ' ');
  }

  // Reads one number of a plain kind. An "only" list ends the reading, so any from, to or
  // multipleOf beside it is ignored. Otherwise the number is a from/to range with an optional
  // multipleOf and notMultipleOf.
  NumberChoice Choice(const json& value, std::size_t index) {
    const std::string context = "numbers 第 " + Count(index + 1) + " 项 ";
    NumberChoice choice;
    const json& object = ObjectOf(value);
    OnlyKnownKeys(object, {"from", "to", "multipleOf", "notMultipleOf", "only"}, context);
    if (Has(object, "only")) {
      const json& only = ArrayOf(MemberOf(object, "only"));
      // An empty list fails, but the empty choice is still returned; the stored failure stops the
      // load.
      if (only.empty()) Fail(context + "only 需要至少一个数");
      for (const json& number : only) {
        if (const auto read = Number(&number, context + "only ")) choice.only.push_back(*read);
      }
      return choice;
    }
    // Only from and to are copied, so Range leaves its own step at 1. The number's multipleOf goes
    // to choice.multipleOf instead. A bound missing from `object` is also missing here, so Range
    // reports it.
    json bounds = json::object();
    for (const char* key : {"from", "to"}) {
      if (const json* bound = MemberOf(object, key)) bounds[key] = *bound;
    }
    if (const auto range = Range(&bounds, context)) choice.range = *range;
    if (Has(object, "multipleOf")) {
      const auto step = Number(MemberOf(object, "multipleOf"), context + "multipleOf ");
      if (step && *step < 1) Fail(context + "multipleOf 至少是 1");
      // A 0 is reported, but max stores 1, so the choice never holds a zero step.
      if (step) choice.multipleOf = std::max<std::int64_t>(1, *step);
    }
    choice.notMultipleOf = LeftOutMultiples(object, context);
    return choice;
  }

  // "notMultipleOf": 100 leaves the 整百数 out of a range of 几百几十.
  std::int64_t LeftOutMultiples(const json& object, const std::string& context) {
    // Absent gives 0, which leaves nothing out. Every number is a multiple of 1, so the smallest
    // allowed value is 2.
    if (!Has(object, "notMultipleOf")) return 0;
    const auto step = Number(MemberOf(object, "notMultipleOf"), context + "notMultipleOf ");
    if (step && *step < 2) Fail(context + "notMultipleOf 至少是 2");
    return step.value_or(0);
  }

  // "trivialShare": 0.1 lets at most a tenth of the drawn exercises be trivial.
  std::optional<double> TrivialShare(const json& kind) {
    if (!Has(kind, "trivialShare")) return std::nullopt;
    const json* value = MemberOf(kind, "trivialShare");
    // A non-number fails through IsNumber; a number below 0 or above 1 fails on the range.
    const double share = NumberOf(value, -1);
    if (!IsNumber(value) || share < 0 || share > 1) {
      Fail("trivialShare 需要 0 到 1 之间的数");
      return std::nullopt;
    }
    return share;
  }

  // Two places of an exercise's numbers counted from 1, the earlier first, as 0-based places;
  // nothing when they are not.
  std::optional<std::array<std::size_t, 2>> PlacePair(const json& places, std::size_t numberCount,
                                                      const std::string& context) {
    if (places.size() != 2) return std::nullopt;
    // A failed read becomes 0, which the test below refuses, so a bad place yields nothing; Number
    // has already recorded its failure. For example, [3, 2] fails because first >= second, and [1,
    // 3] with four numbers gives {0, 2}.
    const std::int64_t first = Number(&places[0], context).value_or(0);
    const std::int64_t second = Number(&places[1], context).value_or(0);
    if (first < 1 || first >= second || static_cast<std::uint64_t>(second) > numberCount) {
      return std::nullopt;
    }
    return std::array<std::size_t, 2>{static_cast<std::size_t>(first - 1),
                                      static_cast<std::size_t>(second - 1)};
  }

  // "roundPair": {"numbers": [2, 3], "multipleOf": 100}: places counted from 1, as read.
  std::optional<RoundPair> ReadRoundPair(const json& kind, std::size_t numberCount) {
    if (!Has(kind, "roundPair")) return std::nullopt;
    const std::string context = "roundPair ";
    const json& object = ObjectOf(MemberOf(kind, "roundPair"));
    OnlyKnownKeys(object, {"numbers", "multipleOf", "together"}, context);
    const json& places = ArrayOf(MemberOf(object, "numbers"));
    // multipleOf is read before the places. A missing or bad multipleOf therefore gives the first
    // message even when the places are wrong too.
    const auto step = Number(MemberOf(object, "multipleOf"), context + "multipleOf ");
    const std::optional<std::array<std::size_t, 2>> at = PlacePair(places, numberCount, context);
    // A two-number kind is refused even with a well-formed pair such as [1, 2]; with four numbers
    // any ordered pair within 1 to 4 passes.
    if (numberCount < 3 || !at) {
      Fail(context + "需要三个数的题里的两个位置，如 [2, 3]（或四个数的题里的两个位置）");
      return std::nullopt;
    }
    if (!step || *step < 2) {
      Fail(context + "multipleOf 至少是 2");
      return std::nullopt;
    }
    // The last field starts empty and stays so when "together" is absent. "+" sets it to true and
    // "×" sets it to false.
    RoundPair pair{(*at)[0], (*at)[1], *step, std::nullopt};
    if (Has(object, "together")) {
      const std::string together = TextOf(MemberOf(object, "together"));
      if (together != "+" && together != "×") {
        Fail(context + "together 只能是 \"+\"（相加）或 \"×\"（相乘）");
      }
      pair.added = together == "+";
    }
    return pair;
  }

  // Maps the text under `key` to an enum through the word table. An absent key gives `fallback`
  // without a failure. An unknown word fails with every accepted word joined by 、 and also returns
  // `fallback`. The accepted list is built during the search, so it is complete only when nothing
  // matched, which is the only case that uses it.
  template <typename Enum, std::size_t N>
  Enum Word(const json& object, const char* key,
            const std::array<std::pair<const char*, Enum>, N>& words, Enum fallback,
            const std::string& context = {}) {
    if (!Has(object, key)) return fallback;
    const std::string value = TextOf(MemberOf(object, key));
    std::string accepted;
    for (const auto& [word, meaning] : words) {
      if (value == word) return meaning;
      accepted += (accepted.empty() ? "" : "、") + std::string(word);
    }
    Fail(context + key + " 的值" + Quoted(value) + "无效，可用：" + accepted);
    return fallback;
  }

  // An absent key gives a default-constructed Regrouping. When the key is present, each of units
  // and columns becomes Any if it is omitted.
  Regrouping ReadRegrouping(const json& kind, const char* key) {
    Regrouping rule;
    if (!Has(kind, key)) return rule;
    const json& object = ObjectOf(MemberOf(kind, key));
    const std::string context = std::string(key) + ' ';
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

  // Reads one step's list of sign words. Duplicates are dropped and first-seen order is kept, so
  // ["+", "-", "+"] gives Add, Subtract. An unknown sign fails, but the rest of the list is still
  // read. The ratio sign is not in the table; ExactKind stores a ratio step as division and never
  // passes it here.
  std::vector<Operation> Signs(const json& value, std::size_t step) {
    const std::string context = "signs 第 " + Count(step + 1) + " 步 ";
    std::vector<Operation> signs;
    const json& words = ArrayOf(value);
    if (words.empty()) Fail(context + "需要至少一个运算符号");
    for (const json& word : words) {
      static constexpr std::array<std::pair<std::string_view, Operation>, 4> kSigns{{
          {"+", Operation::Add},
          {"-", Operation::Subtract},
          {"×", Operation::Multiply},
          {"÷", Operation::Divide},
      }};
      const std::string text = TextOf(word);
      const auto found = std::find_if(kSigns.begin(), kSigns.end(),
                                      [&text](const auto& sign) { return text == sign.first; });
      if (found == kSigns.end()) {
        Fail(context + "运算符号" + Quoted(text) + "无效，可用：+、-、×、÷");
      } else if (std::find(signs.begin(), signs.end(), found->second) == signs.end()) {
        signs.push_back(found->second);
      }
    }
    return signs;
  }

  // Reads one kind object. A non-object fails at once. An exact kind is handed to ExactKind before
  // the plain key check, because it accepts a different set of keys. The plain path needs 1 to 3
  // steps and one more number than steps, reads every rule, and runs CheckCombination last, when
  // all fields are known.
  ExerciseKind Kind(const json& value) {
    ExerciseKind kind;
    if (!value.is_object()) {
      Fail("题型需要是一个对象");
      return kind;
    }
    const json& object = value;
    if (IsExactKind(object)) return ExactKind(object);
    OnlyKnownKeys(
        object,
        {"signs", "numbers", "carry", "borrow", "intermediate", "result", "quotient", "remainder",
         "noTrivialFactors", "noSelfCancelling", "pairing", "brackets", "blank", "trivialShare",
         "roundPair", "form", "compare", "sameNumbers", "equation"},
        {});
    const json& steps = ArrayOf(MemberOf(object, "signs"));
    const json& numbers = ArrayOf(MemberOf(object, "numbers"));
    if (steps.size() < 1 || steps.size() > 3) {
      Fail("signs 需要 1 到 3 步");
      return kind;
    }
    // For example, two steps need three numbers. A count mismatch returns before any sign or
    // number is read, so per-item messages never refer to a missing item.
    if (numbers.size() != steps.size() + 1) {
      Fail("numbers 需要比 signs 多一项（" + Count(steps.size()) + " 步要 " +
           Count(steps.size() + 1) + " 个数）");
      return kind;
    }
    for (std::size_t step = 0; step < steps.size(); ++step) {
      kind.steps.push_back(Signs(steps[step], step));
    }
    for (std::size_t i = 0; i < numbers.size(); ++i) kind.numbers.push_back(Choice(numbers[i], i));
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
    kind.noTrivialFactors = BoolOf(MemberOf(object, "noTrivialFactors"), false);
    kind.noSelfCancelling = BoolOf(MemberOf(object, "noSelfCancelling"), false);
    kind.signPairing = Word(
        object, "pairing",
        std::array<std::pair<const char*, SignPairing>, 3>{{{"any", SignPairing::Any},
                                                            {"same", SignPairing::Same},
                                                            {"different", SignPairing::Different}}},
        SignPairing::Any);
    // With four numbers, "brackets" is a pattern such as "[a(bc)]d". With fewer it is the word
    // first or last, and ReadBrackets refuses that word unless there are exactly two steps.
    if (steps.size() == 3) {
      kind.nested = ReadNested(object);
    } else {
      kind.brackets = ReadBrackets(object);
    }
    // The numbers are read first so their count is known here: sameNumbers needs four, and
    // roundPair needs three or four.
    kind.sameNumbers = ReadSameNumbers(object, kind.numbers.size());
    kind.blank = Blank(object);
    kind.form = Form(object);
    kind.trivialShare = TrivialShare(object);
    kind.roundPair = ReadRoundPair(object, kind.numbers.size());
    kind.compare = ReadCompare(object);
    // This comes after Form, so a kind with an equation and no form of its own can be given
    // StepLines.
    ReadEquationForm(object, kind);
    CheckCombination(kind);
    return kind;
  }

  void ReadEquationForm(const json& object, ExerciseKind& kind) {
    kind.equation = ReadEquation(object);
    // An equation is solved in step lines unless the entry says otherwise (and is refused).
    if (kind.equation && !kind.form) kind.form = PracticeForm::StepLines;
  }

  // Absent gives Result, the blank on the answer.
  BlankPlace Blank(const json& object) {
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
  std::optional<PracticeForm> Form(const json& object) {
    if (!Has(object, "form")) return std::nullopt;
    // The key is present here, so the Row fallback is returned only for an unknown word, which has
    // already failed.
    return Word(object, "form", kFormWords, PracticeForm::Row);
  }

  // A preset's form goes to its kinds without one; then each kind's form and blank must fit.
  void SettleForms(std::vector<ExerciseKind>& parts, const std::optional<PracticeForm>& form) {
    for (ExerciseKind& kind : parts) {
      if (!kind.form) kind.form = form;
      // Runs after the kind's form is final, so a form inherited from the preset is checked as
      // well as the kind's own.
      if (const std::optional<std::string> problem = FormProblem(kind)) Fail(*problem);
    }
  }

 private:
  // "equation": "linear" solves for the number at the blank; "a:b=x:c" and its like print the
  // kind's m×n÷p as a proportion with x at the place shown.
  std::optional<EquationRule> ReadEquation(const json& kind) {
    if (!Has(kind, "equation")) return std::nullopt;
    // Each proportion shape pairs true with the place of x in a:b=c:d order, counted from 0 at the
    // first term; linear carries false.
    static const std::array<std::pair<std::string_view, EquationRule>, 5> kShapes{{
        {"linear", {false, 0}},
        {"x:a=b:c", {true, 0}},
        {"a:x=b:c", {true, 1}},
        {"a:b=x:c", {true, 2}},
        {"a:b=c:x", {true, 3}},
    }};
    const std::string word = TextOf(MemberOf(kind, "equation"));
    for (const auto& [shape, rule] : kShapes) {
      if (word == shape) return rule;
    }
    Fail("equation 的值" + Quoted(word) +
         "无效，可用：linear（方程，x 在 blank "
         "的位置）、x:a=b:c、a:x=b:c、a:b=x:c、a:b=c:x（比例）");
    return std::nullopt;
  }

  // A number of an exact kind written in the catalogue: 3, 2.5, "2.50", "3/4", "1又1/2".
  std::optional<ExactNumber> ExactValue(const json* value, const std::string& context) {
    std::string text;
    // A string is parsed as written, so trailing zeros such as "2.50" reach ParseExactNumber. A
    // JSON number has already lost them, so 2.50 arrives as "2.5". Any other value leaves the text
    // empty, which fails.
    if (value && value->is_string()) {
      text = TextOf(value);
    } else if (IsNumber(value)) {
      // Fifteen significant digits give back exactly the decimal that was written.
      std::array<char, 32> digits{};
      // For example, 0.1 prints as "0.1", not as the longer binary expansion a 17-digit format
      // would show.
      std::snprintf(digits.data(), digits.size(), "%.15g", NumberOf(value, 0));
      text = digits.data();
    }
    const Result<ExactNumber> number = ParseExactNumber(text);
    const ExactNumber largest = ExactNumber::Whole(kLargestNumber);
    // Negative values and values above kLargestNumber fail, as does any text ParseExactNumber
    // refuses.
    if (text.empty() || !number || Compare(*number, ExactNumber::Whole(0)) < 0 ||
        Compare(*number, largest) > 0) {
      Fail(context + "需要 0 到 1000000 之间的数（整数、小数如 \"2.5\" 或分数如 \"3/4\"）");
      return std::nullopt;
    }
    return Written(*number, Writing::Plain);
  }

  // A whole number from `low` to `high` under `key`, or `fallback` when the key is absent.
  int SmallNumber(const json& object, const char* key, int low, int high, int fallback,
                  const std::string& context) {
    if (!Has(object, key)) return fallback;
    const std::optional<std::int64_t> read = Number(MemberOf(object, key), context + key + ' ');
    if (read && (*read < low || *read > high)) {
      Fail(context + key + " 需要 " + std::to_string(low) + " 到 " + std::to_string(high) +
           " 之间的整数");
    }
    // An out-of-range value is reported and clamped, and a failed read falls back, so the cast
    // always gets a value from low to high. For example, 9 with high 6 records a failure and
    // returns 6.
    return static_cast<int>(std::clamp<std::int64_t>(read.value_or(fallback), low, high));
  }

  // "places": 1, or [1, 2] for one or two places.
  void ReadPlaces(const json& object, ExactChoice& choice, const std::string& context) {
    const json* places = MemberOf(object, "places");
    if (places && places->is_array()) {
      const json& pair = *places;
      // A pair is rewritten as a from/to object so SmallNumber can read both ends. A list whose
      // length is not two puts null in both, and the test below fails it.
      const json bounds = {{"from", pair.size() == 2 ? pair[0] : json()},
                           {"to", pair.size() == 2 ? pair[1] : json()}};
      choice.fewestPlaces = SmallNumber(bounds, "from", 0, kMostPlaces, 0, context + "places ");
      choice.mostPlaces = SmallNumber(bounds, "to", 0, kMostPlaces, 0, context + "places ");
      // Equal ends such as [2, 2] are allowed; a fewest above the most fails.
      if (pair.size() != 2 || choice.fewestPlaces > choice.mostPlaces) {
        Fail(context + "places 需要一个数或 [最少, 最多]，如 [1, 2]");
      }
      return;
    }
    // A single number sets both ends. An absent key gives 0 places, which later makes the number
    // whole.
    choice.fewestPlaces = choice.mostPlaces =
        SmallNumber(object, "places", 0, kMostPlaces, 0, context);
  }

  // "denominators": {"from": 2, "to": 9} or [2, 4, 8].
  std::vector<std::int64_t> Denominators(const json& object, const std::string& context) {
    const json* value = MemberOf(object, "denominators");
    std::vector<std::int64_t> denominators;
    if (value && value->is_array()) {
      for (const json& number : *value) {
        if (const auto read = Number(&number, context + "denominators ")) {
          denominators.push_back(*read);
        }
      }
    } else if (!value) {
      // Reported below with the form it takes.
    } else if (const auto range = Range(value, context + "denominators ")) {
      // For example, from 2 to 8 with multipleOf 2 gives 2, 4, 6, 8.
      for (std::int64_t d = range->low; d <= range->high; d += range->multipleOf) {
        denominators.push_back(d);
      }
    }
    // Refuses any denominator below 2 or above 1000. An empty list fails too, including the case
    // where the key is absent.
    const bool tooSmall = std::any_of(denominators.begin(), denominators.end(),
                                      [](std::int64_t d) { return d < 2 || d > 1000; });
    if (denominators.empty() || tooSmall) {
      Fail(context +
           "分数需要 denominators：2 到 1000 之间的分母，如 {\"from\": 2, \"to\": 9} 或 [2, 4, 8]");
    }
    // Sorting and dropping repeats turns a list such as [4, 2, 4] into 2, 4.
    std::sort(denominators.begin(), denominators.end());
    denominators.erase(std::unique(denominators.begin(), denominators.end()), denominators.end());
    return denominators;
  }

  // Reads one number of an exact kind into an ExactChoice. It is either a fraction with its shape
  // and denominators, or a whole number, decimal or percentage with from/to bounds and places. The
  // bounds are read as exact values. The values are then listed, and the list must be non-empty
  // and no longer than kMostExactValues.
  ExactChoice ExactNumberChoice(const json& value, std::size_t index) {
    const std::string context = "numbers 第 " + Count(index + 1) + " 项 ";
    ExactChoice choice;
    const json& object = ObjectOf(value);
    OnlyKnownKeys(object, {"from", "to", "places", "fraction", "denominators", "percent"}, context);
    if (Has(object, "fraction")) {
      choice.kind = NumberKind::Fraction;
      choice.shape = Word(object, "fraction",
                          std::array<std::pair<const char*, FractionShape>, 3>{
                              {{"proper", FractionShape::Proper},
                               {"improper", FractionShape::Improper},
                               {"mixed", FractionShape::Mixed}}},
                          FractionShape::Proper, context);
      choice.denominators = Denominators(object, context);
      if (Has(object, "places") || Has(object, "percent")) {
        Fail(context + "分数不能再写 places 或 percent");
      }
      const bool proper = choice.shape == FractionShape::Proper;
      if (!proper && !Has(object, "to")) {
        Fail(context + "假分数和带分数需要 to（最大的值），如 \"to\": 5");
      }
      // A fraction's bounds start at 0 to 1, and written from/to values replace them below. A
      // proper fraction may omit to and keep 1 as its top; improper and mixed fractions must write
      // it.
      choice.low = ExactNumber::Whole(0);
      choice.high = ExactNumber::Whole(1);
    } else {
      const json* percent = MemberOf(object, "percent");
      choice.percent = BoolOf(percent, false);
      // Anything other than true or false under "percent" fails.
      if (percent && !percent->is_boolean()) Fail(context + "percent 只能是 true 或 false");
      ReadPlaces(object, choice, context);
      // The most places decide the kind: any value above 0 makes a decimal, so [0, 2] is a decimal
      // with 0 to 2 places.
      choice.kind = choice.mostPlaces > 0 ? NumberKind::Decimal : NumberKind::Whole;
      if (!Has(object, "from") || !Has(object, "to")) Fail(context + "需要 from 和 to");
    }
    for (const auto& [key, bound] :
         {std::pair{"from", &choice.low}, std::pair{"to", &choice.high}}) {
      // Absent bounds keep their defaults. A failed read leaves the bound unchanged, since its
      // failure is already kept.
      if (!Has(object, key)) continue;
      const auto read = ExactValue(MemberOf(object, key), context + key + ' ');
      if (!read) continue;
      // A percentage's bounds are written as percentages: 1 to 100 is 1% to 100%.
      *bound = choice.percent
                   ? *MakeFraction(ValueOf(*read).numerator, ValueOf(*read).denominator * 100)
                   : *read;
    }
    if (Compare(choice.low, choice.high) > 0) Fail(context + "from 大于 to");
    // The values are listed only when nothing has failed so far. That includes earlier numbers of
    // the same entry, because one reader serves the whole entry.
    if (Failed()) return choice;
    // The full list is built to count it. More values than kMostExactValues fails the entry, as
    // does none at all.
    const std::size_t count = ExactValuesOf(choice).size();
    if (count == 0) Fail(context + "没有符合条件的数");
    if (count > kMostExactValues) {
      Fail(context + "可取的数太多（超过 200000 个），请缩小范围或减少小数位数");
    }
    return choice;
  }

  // A kind of decimals, fractions, percentages or ratios (see ExactRules).
  ExerciseKind ExactKind(const json& object) {
    ExerciseKind kind;
    OnlyKnownKeys(object,
                  {"signs", "numbers", "result", "resultPlaces", "round", "answer", "denominators",
                   "noReducing", "termsTo", "pairing", "brackets", "blank", "form", "equation"},
                  {});
    ExactRules rules;
    const json& steps = ArrayOf(MemberOf(object, "signs"));
    const json& numbers = ArrayOf(MemberOf(object, "numbers"));
    // Exact kinds allow at most two steps, where plain kinds allow three. Zero steps is allowed
    // here and makes a one-number rewriting exercise, which CheckExactCombination restricts.
    if (steps.size() > 2) {
      Fail("小数、分数、百分数和比的题最多两步（三个数）");
      return kind;
    }
    if (numbers.size() != steps.size() + 1) {
      Fail("numbers 需要比 signs 多一项（" + Count(steps.size()) + " 步要 " +
           Count(steps.size() + 1) + " 个数）");
      return kind;
    }
    for (std::size_t step = 0; step < steps.size(); ++step) {
      const json& signs = ArrayOf(steps[step]);
      const bool ratio = std::any_of(signs.begin(), signs.end(),
                                     [](const json& sign) { return TextOf(sign) == kRatioSign; });
      // A ratio must be the only sign of the only step, i.e. [["∶"]].
      if (ratio && (steps.size() != 1 || signs.size() != 1)) {
        Fail("比号“∶”只能单独用于两个数的题（signs 为 [[\"∶\"]]）");
      }
      rules.ratio = rules.ratio || ratio;
      // A ratio step is stored as division, and rules.ratio records that it was written as a
      // ratio.
      kind.steps.push_back(ratio ? std::vector<Operation>{Operation::Divide}
                                 : Signs(steps[step], step));
    }
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      rules.numbers.push_back(ExactNumberChoice(numbers[i], i));
      // One empty plain choice is kept per exact number, so kind.numbers still gives the count of
      // numbers while the values live in rules.numbers.
      kind.numbers.push_back(NumberChoice{});
    }
    if (Has(object, "result")) {
      const json& result = ObjectOf(MemberOf(object, "result"));
      OnlyKnownKeys(result, {"from", "to"}, "result ");
      // Each result bound is optional. Present bounds are read as exact values, like the numbers'
      // bounds.
      if (Has(result, "from"))
        rules.resultLow = ExactValue(MemberOf(result, "from"), "result from ");
      if (Has(result, "to")) rules.resultHigh = ExactValue(MemberOf(result, "to"), "result to ");
    }
    if (Has(object, "resultPlaces")) {
      rules.resultPlaces = SmallNumber(object, "resultPlaces", 0, kMostPlaces, 0, {});
    }
    if (Has(object, "round")) rules.roundTo = SmallNumber(object, "round", 0, kMostPlaces, 0, {});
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
    // Absent gives Any. Any has no word in the table, so only same or different can be written.
    rules.denominators =
        Word(object, "denominators",
             std::array<std::pair<const char*, SharedDenominator>, 2>{
                 {{"same", SharedDenominator::Same}, {"different", SharedDenominator::Different}}},
             SharedDenominator::Any);
    rules.noReducing = BoolOf(MemberOf(object, "noReducing"), false);
    if (Has(object, "termsTo")) {
      rules.termsTo = Number(MemberOf(object, "termsTo"), "termsTo ");
      // Number accepts 0, which this test refuses.
      if (rules.termsTo && *rules.termsTo < 1) Fail("termsTo 至少是 1");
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
    // The check runs before the rules are moved into the kind, because it reads them.
    CheckExactCombination(kind, rules);
    kind.exact = std::move(rules);
    return kind;
  }

  // Rules of an exact kind that read well alone but cannot hold together.
  void CheckExactCombination(const ExerciseKind& kind, const ExactRules& rules) {
    // round needs answer left at Simplest and no resultPlaces; it cannot be combined with either.
    if (rules.roundTo && (rules.answer != AnswerForm::Simplest || rules.resultPlaces)) {
      Fail("round（保留几位小数）不能和 answer 或 resultPlaces 一起用");
    }
    if (rules.ratio && rules.answer != AnswerForm::Ratio && rules.answer != AnswerForm::Simplest &&
        rules.answer != AnswerForm::Fraction && rules.answer != AnswerForm::Decimal) {
      Fail("比的题 answer 只能是 ratio（化简比）或 simplest、fraction、decimal（求比值）");
    }
    if (rules.answer == AnswerForm::Ratio && !rules.ratio) {
      Fail("answer 为 ratio（化简比）时 signs 要是 [[\"∶\"]]");
    }
    // A one-number kind is refused with the default Simplest answer or with round. It must name a
    // rewriting answer.
    if (kind.steps.empty() && (rules.answer == AnswerForm::Simplest || rules.roundTo)) {
      Fail(
          "一个数的题（signs 为 []）是改写题，需要 answer：fraction、decimal、"
          "mixed 或 percent");
    }
    const long fractions = std::count_if(
        rules.numbers.begin(), rules.numbers.end(),
        [](const ExactChoice& choice) { return choice.kind == NumberKind::Fraction; });
    // Same or different denominators need at least two fraction numbers to compare.
    if (rules.denominators != SharedDenominator::Any && fractions < 2) {
      Fail("denominators（同分母、异分母）需要至少两个分数");
    }
    // noReducing is allowed only with same denominators, so it also implies at least two
    // fractions.
    if (rules.noReducing && rules.denominators != SharedDenominator::Same) {
      Fail("noReducing 只用于同分母分数（denominators 为 same）");
    }
  }

  // "compare": {"within": 3} compares with a number, {"within": 10, "signs": ["×", "÷"],
  // "numbers": [..., ...]} with an expression of two numbers.
  std::optional<Comparing> ReadCompare(const json& kind) {
    if (!Has(kind, "compare")) return std::nullopt;
    const std::string context = "compare ";
    const json* value = MemberOf(kind, "compare");
    if (!value->is_object()) {
      Fail(context + "需要一个对象，如 {\"within\": 3}");
      return std::nullopt;
    }
    const json& object = *value;
    OnlyKnownKeys(object, {"within", "signs", "numbers"}, context);
    Comparing rule;
    // A missing within fails inside Number and 1 is stored. A 0 passes Number, fails here and is
    // stored as read; either way the load stops.
    const auto within = Number(MemberOf(object, "within"), context + "within ");
    if (within && *within < 1) Fail(context + "within 至少是 1");
    rule.within = within.value_or(1);
    const bool hasSigns = Has(object, "signs");
    const json& numbers = ArrayOf(MemberOf(object, "numbers"));
    // signs and numbers must come together or not at all, and an expression takes exactly two
    // numbers.
    if (hasSigns != Has(object, "numbers") || (hasSigns && numbers.size() != 2)) {
      Fail(context + "右边是算式时需要 signs 和两个 numbers，是一个数时两者都不写");
      return std::nullopt;
    }
    if (!hasSigns) return rule;
    // The compare signs are read as the first step, so their messages say 第 1 步. The two numbers
    // are read with plain rules through Choice.
    rule.signs = Signs(*MemberOf(object, "signs"), 0);
    for (std::size_t i = 0; i < numbers.size(); ++i) rule.numbers.push_back(Choice(numbers[i], i));
    return rule;
  }

  // "sameNumbers": [1, 3]: the first and third numbers are one number (a×b＋a×c).
  std::optional<std::array<std::size_t, 2>> ReadSameNumbers(const json& kind,
                                                            std::size_t numberCount) {
    if (!Has(kind, "sameNumbers")) return std::nullopt;
    const std::string context = "sameNumbers ";
    const json& places = ArrayOf(MemberOf(kind, "sameNumbers"));
    const std::optional<std::array<std::size_t, 2>> at = PlacePair(places, numberCount, context);
    // Only four-number kinds qualify. [1, 3] becomes {0, 2}.
    if (numberCount != 4 || !at) {
      Fail(context + "需要四个数的题里的两个位置，如 [1, 3]");
      return std::nullopt;
    }
    return at;
  }

  // The brackets of four numbers a b c d drawn as written: "[a(bc)]d" is [a○(b○c)]○d,
  // "abcd" none. Round brackets sit inside square ones, each holds two or three numbers.
  std::vector<Brackets> ReadNested(const json& kind) {
    if (!Has(kind, "brackets")) return {};
    const std::string pattern = TextOf(MemberOf(kind, "brackets"));
    const std::string problem =
        "brackets 需要用 a、b、c、d 按顺序写出四个数，用 () 和 [] 标出括号，如 "
        "\"[a(bc)]d\"（[a○(b○c)]○d）或 \"abcd\"（没有括号）";
    std::vector<Brackets> nested;
    std::vector<Brackets> open;
    // letters counts how many of a to d have been seen. Each letter must be the next one in order,
    // so "abdc" fails at d.
    int letters = 0;
    for (const char character : pattern) {
      if (letters < 4 && character == static_cast<char>('a' + letters)) {
        ++letters;
      } else if (character == '(' || character == '[') {
        const BracketShape shape = character == '(' ? BracketShape::Round : BracketShape::Square;
        // A square bracket holds round ones, never the other way round.
        if (!open.empty() &&
            (open.back().shape == BracketShape::Round || shape == BracketShape::Square)) {
          Fail("brackets 里小括号要写在中括号里面");
          return {};
        }
        // first is the index of the next letter, i.e. the first number inside; last is filled in
        // when the bracket closes.
        open.push_back({letters, 0, shape});
      } else if ((character == ')' || character == ']') && !open.empty() &&
                 (character == ')') == (open.back().shape == BracketShape::Round)) {
        Brackets closed = open.back();
        open.pop_back();
        // In "[a(bc)]d", ")" closes with first 1 and last 2, holding two numbers. "]" then closes
        // with first 0 and last 2, holding three numbers including that round pair.
        closed.last = letters - 1;
        const int held = closed.last - closed.first + 1;
        if (held < 2 || held > 3) {
          Fail("brackets 里每对括号要括住两个或三个数");
          return {};
        }
        // Looks for any bracket closed earlier that lies within this one's numbers. A round pair
        // inside a square closes first, so it is already in `nested`.
        const bool holdsRound =
            std::any_of(nested.begin(), nested.end(), [&closed](const Brackets& inner) {
              return inner.first >= closed.first && inner.last <= closed.last;
            });
        if (closed.shape == BracketShape::Square && !holdsRound) {
          Fail("brackets 里中括号要括住一对小括号，只有一对括号时用小括号");
          return {};
        }
        nested.push_back(closed);
      } else {
        Fail(problem);
        return {};
      }
    }
    // All four letters must appear and every bracket must be closed. "abcd" returns an empty list,
    // meaning no brackets.
    if (letters != 4 || !open.empty()) {
      Fail(problem);
      return {};
    }
    return nested;
  }

  // "first": (a○b)○c, "last": a○(b○c); only three numbers have a step to bracket.
  Grouping ReadBrackets(const json& kind) {
    const Grouping brackets = Word(kind, "brackets",
                                   std::array<std::pair<const char*, Grouping>, 2>{
                                       {{"first", Grouping::First}, {"last", Grouping::Last}}},
                                   Grouping::None);
    // Two signs steps mean three numbers. ExactKind also calls this, with at most two steps.
    if (brackets != Grouping::None && ArrayOf(MemberOf(kind, "signs")).size() != 2) {
      Fail("brackets 只能用于三个数的题");
    }
    return brackets;
  }

  // Rules that read well alone but cannot hold together.
  void CheckCombination(const ExerciseKind& kind) {
    // A remainder needs exactly one step holding only division.
    if (kind.remainder != RemainderRule::None) {
      const bool twoNumberDivision = kind.steps.size() == 1 && kind.steps[0].size() == 1 &&
                                     kind.steps[0][0] == Operation::Divide;
      if (!twoNumberDivision) Fail("余数只能用于两个数的除法（signs 为 [[\"÷\"]]）");
    }
    // intermediate applies only where there is a step between the first and the last, i.e. two or
    // more steps.
    if (kind.intermediate && kind.steps.size() < 2) {
      Fail("intermediate 只能用于三个或四个数的题");
    }
    if (kind.signPairing != SignPairing::Any && kind.steps.size() != 2) {
      Fail("pairing 只能用于三个数的题");
    }
    // A compare kind must keep the default blank on the result and must have no remainder rule.
    if (kind.compare &&
        (kind.blank != BlankPlace::Result || kind.remainder != RemainderRule::None)) {
      Fail("compare 的题比较的是得数，不能再写 blank 或 remainder");
    }
  }

  // Put in front of every message so it names the entry.
  std::string m_where;
  // Empty until the first failure; Failed tests exactly this.
  std::string m_error;
};

// Holds a read preset until the mix ids can be resolved after all entries are read. mix and form
// are kept beside the preset because the mixed kinds only arrive in the second pass.
struct PresetEntry {
  Preset preset;
  std::vector<std::string> mix;      // ids of the presets a revision sheet draws from
  std::optional<PracticeForm> form;  // for the kinds a revision sheet draws
};

// Names an entry in messages by its id when it has one, else by edition, term and 1-based place,
// e.g. …的第 3 个题目模板.
std::string EntryName(const std::string& edition, const std::string& term, const json& entry,
                      std::size_t index) {
  const std::string id = TextOf(MemberOf(entry, "id"));
  if (!id.empty()) return "题目模板" + Quoted(id);
  return edition + term + "的第 " + Count(index + 1) + " 个题目模板";
}

// An edition names its textbooks' generation in "revision"; without it, the older books.
std::optional<Revision> RevisionOf(const json& edition) {
  const json* value = MemberOf(edition, "revision");
  // A missing key counts as Old. Any text other than the two names gives nothing, which the caller
  // reports.
  if (!value || TextOf(value) == kOldRevisionName) return Revision::Old;
  if (TextOf(value) == kNewRevisionName) return Revision::New;
  return std::nullopt;
}

}  // namespace

// A single file with an empty name, so messages get no file prefix.
CatalogueLoad ParseCatalogue(std::string_view json) { return ParseCatalogues({{{}, json}}); }

// Returns at the first error with load.error set, and the catalogue gets no presets because they
// are only moved in at the end. Editions from every file are pooled first, so ids must be unique
// across files and a mix may name a preset from another file.
CatalogueLoad ParseCatalogues(const std::vector<CatalogueFile>& files) {
  CatalogueLoad load;
  std::vector<json> editions;
  for (const CatalogueFile& file : files) {
    const std::string where = file.name.empty() ? std::string() : file.name + "：";
    JsonRead read = ReadJson(file.json);
    // An errorLine above 0 marks a parse failure, and the line number goes into the message.
    if (read.errorLine > 0) {
      load.error = where + "题目模板文件不是有效的 JSON（第 " + std::to_string(read.errorLine) +
                   " 行）：" + read.reason;
      return load;
    }
    // operator[] on a non-const object adds a null "editions" member when it is absent, and that
    // null fails the array test below.
    json* own = read.document.is_object() ? &read.document["editions"] : nullptr;
    if (!own || !own->is_array() || own->empty()) {
      load.error = where + "题目模板文件里没有 editions";
      return load;
    }
    // Editions are moved out of the parsed document, which is dropped at the end of this
    // iteration.
    for (json& edition : *own) editions.push_back(std::move(edition));
  }
  std::vector<PresetEntry> entries;
  // Ids of the entries accepted so far, across all files, used to refuse duplicates.
  std::set<std::string> ids;
  for (const json& edition : editions) {
    const std::string editionName = TextOf(MemberOf(edition, "edition"));
    const std::optional<Revision> revision = RevisionOf(edition);
    if (!revision) {
      load.error = "版本" + Quoted(editionName) + "：revision 只能是“旧版”或“新版”";
      return load;
    }
    for (const json& term : ArrayOf(MemberOf(edition, "terms"))) {
      const std::string termName = TextOf(MemberOf(term, "term"));
      const json& presets = ArrayOf(MemberOf(term, "presets"));
      for (std::size_t index = 0; index < presets.size(); ++index) {
        const json& object = ObjectOf(presets[index]);
        // Each entry gets a fresh reader, so each entry reports its own first problem; the load
        // still stops at the first failing entry.
        EntryReader reader(EntryName(editionName, termName, object, index));
        if (editionName.empty() || termName.empty()) {
          reader.Fail("所在的版本或册缺少 edition 或 term");
        }
        reader.OnlyKnownKeys(object, {"id", "unit", "name", "kind", "parts", "mix", "form"}, {});
        PresetEntry entry;
        Preset& preset = entry.preset;
        preset.id = reader.RequiredText(object, "id");
        preset.unit = reader.RequiredText(object, "unit");
        preset.name = reader.RequiredText(object, "name");
        preset.edition = editionName;
        preset.term = termName;
        preset.revision = *revision;
        // Exactly one of kind, parts or mix is allowed. This failure is recorded before any kind
        // is read, so it wins over a malformed kind in the same entry.
        const int sources = static_cast<int>(Has(object, "kind")) +
                            static_cast<int>(Has(object, "parts")) +
                            static_cast<int>(Has(object, "mix"));
        if (sources != 1) reader.Fail("需要 kind、parts 或 mix 三者之一");
        if (const json* kind = MemberOf(object, "kind")) preset.parts.push_back(reader.Kind(*kind));
        for (const json& part : ArrayOf(MemberOf(object, "parts"))) {
          preset.parts.push_back(reader.Kind(part));
        }
        // Mix ids are only kept as text here; they are resolved after every entry has been read.
        for (const json& id : ArrayOf(MemberOf(object, "mix"))) entry.mix.push_back(TextOf(id));
        entry.form = reader.Form(object);
        // The preset's form goes to its kinds that have none. A mix entry has no kinds yet, so its
        // form is applied in the second pass.
        reader.SettleForms(preset.parts, entry.form);
        if (Has(object, "parts") && preset.parts.empty()) {
          reader.Fail("parts 需要至少一个题型");
        }
        if (Has(object, "mix") && entry.mix.empty()) reader.Fail("mix 需要至少一个题目模板");
        // An id already accepted from an earlier entry, in any file, makes this entry a duplicate.
        if (!reader.Failed() && ids.contains(preset.id)) reader.Fail("id 与前面的题目模板重复");
        if (reader.Failed()) {
          load.error = reader.Error();
          return load;
        }
        ids.insert(preset.id);
        entries.push_back(std::move(entry));
      }
    }
  }
  // A revision sheet takes the kinds of the presets it names, which may come later in the file.
  for (PresetEntry& entry : entries) {
    for (const std::string& id : entry.mix) {
      const auto source =
          std::find_if(entries.begin(), entries.end(),
                       [&id](const PresetEntry& other) { return other.preset.id == id; });
      // A mix may not name another mix, so resolution is one level deep, cannot loop, and the
      // source is never the entry being filled.
      if (source == entries.end() || !source->mix.empty()) {
        load.error = "题目模板" + Quoted(entry.preset.id) + "：mix 里的" + Quoted(id) +
                     (source == entries.end() ? "不存在" : "本身也是 mix");
        return load;
      }
      // Kinds are appended in the order the mix lists its ids, so an id named twice contributes
      // its kinds twice.
      entry.preset.parts.insert(entry.preset.parts.end(), source->preset.parts.begin(),
                                source->preset.parts.end());
    }
    if (!entry.mix.empty()) {
      EntryReader reader("题目模板" + Quoted(entry.preset.id));
      // The copied kinds already carry any form settled from their own preset. Only those without
      // one take the mix's form, and every kind is checked again with FormProblem.
      reader.SettleForms(entry.preset.parts, entry.form);
      if (reader.Failed()) {
        load.error = reader.Error();
        return load;
      }
    }
  }
  // Editions whose terms list no presets (a misspelt "presets") leave nothing to choose.
  if (entries.empty()) {
    load.error = "题目模板文件里没有题目模板：每个 terms 应有 presets 列表";
    return load;
  }
  // Presets keep reading order: file, then edition, term and place within the term.
  for (PresetEntry& entry : entries) load.catalogue.presets.push_back(std::move(entry.preset));
  return load;
}

}  // namespace tandrel::kinds
