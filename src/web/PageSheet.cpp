/*
 * Turns the page's JSON request into the choices the desktop window holds. It runs the start
 * checks and generation with dialogs that answer without a user, and writes back the sheet, a
 * refusal or a pending question as JSON. It also lists the captions and box limits the page needs
 * to draw its form. A missing or wrongly typed field leaves that choice at its default, while a
 * malformed seed refuses the whole request.
 */
#include "web/PageSheet.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generation/BoxLimits.h"
#include "generation/Captions.h"
#include "generation/Generation.h"
#include "generation/StartRule.h"

namespace tandrel::web {

namespace {

using Json = nlohmann::json;

// A box's text as the page sends it: a string as typed, or a number.
std::optional<std::string> BoxText(const Json& request, const char* key) {
  const auto found = request.find(key);
  if (found == request.end()) return std::nullopt;
  if (found->is_string()) return found->get<std::string>();
  // A number is kept as its JSON text, e.g. 25 becomes "25", so it goes through the same rules as
  // typed text.
  if (found->is_number()) return found->dump();
  return std::nullopt;
}

void ReadFlag(const Json& request, const char* key, bool& flag) {
  const auto found = request.find(key);
  // A value that is not a boolean is ignored, and the flag keeps its default.
  if (found != request.end() && found->is_boolean()) flag = found->get<bool>();
}

// The entry `key` names of a list of `size` entries.
template <typename Mode>
void ReadIndex(const Json& request, const char* key, std::size_t size, Mode& mode) {
  const auto found = request.find(key);
  if (found == request.end() || !found->is_number_integer()) return;
  const auto index = found->get<long long>();
  // Negative or out-of-range indexes keep the default; e.g. with three captions, 3 is ignored. The
  // cast needs Mode's enumerators in the captions' order.
  if (index >= 0 && static_cast<std::size_t>(index) < size) mode = static_cast<Mode>(index);
}

void ReadBox(const Json& request, const char* key, const BoxLimit& limit, std::string& text) {
  if (const std::optional<std::string> typed = BoxText(request, key)) {
    // The typed text passes through TextOnLeaving with this box's limit before it is kept; an
    // absent key leaves the default.
    text = TextOnLeaving(*typed, limit);
  }
}

void ReadDigits(const Json& request, const char* first, const char* second, const char* random,
                DigitBoxes& boxes) {
  // Digit boxes are stored as sent, with no limit applied here.
  if (const std::optional<std::string> typed = BoxText(request, first)) boxes.first = *typed;
  if (const std::optional<std::string> typed = BoxText(request, second)) boxes.second = *typed;
  ReadFlag(request, random, boxes.random);
}

WindowChoices ReadChoices(const Json& request) {
  WindowChoices choices;
  // The page's sheet is printed from its rows, as the text file's are.
  choices.exportKind = ExportKind::Text;
  ReadFlag(request, "add", choices.add);
  ReadFlag(request, "subtract", choices.subtract);
  ReadFlag(request, "multiply", choices.multiply);
  ReadFlag(request, "divide", choices.divide);
  ReadFlag(request, "mixed", choices.mixed);
  ReadIndex(request, "operands", kOperandCountCaptions.size(), choices.operands);
  ReadIndex(request, "carry", kCarryCaptions.size(), choices.carry);
  ReadIndex(request, "borrow", kBorrowCaptions.size(), choices.borrow);
  ReadIndex(request, "divisionMode", kDivisionModeCaptions.size(), choices.division);
  ReadBox(request, "addLimit", kAddLimitBox, choices.addLimitText);
  ReadBox(request, "subLimit", kSubLimitBox, choices.subLimitText);
  ReadDigits(request, "mulDigits1", "mulDigits2", "mulRandom", choices.mul);
  ReadDigits(request, "divDigits1", "divDigits2", "divRandom", choices.div);
  BlankMode blank = BlankMode::Calculation;
  ReadIndex(request, "blank", kBlankCaptions.size(), blank);
  choices.blank = blank;
  // The count box is settled by Start itself.
  if (const std::optional<std::string> typed = BoxText(request, "count")) {
    choices.countText = *typed;
  }
  ReadBox(request, "perRow", kPerRowBox, choices.perRowText);
  ReadFlag(request, "answers", choices.answers);
  ReadFlag(request, "noRepeat", choices.noRepeat);
  return choices;
}

Result<std::optional<std::uint64_t>> ReadSeed(const Json& request) {
  const std::optional<std::string> text = BoxText(request, "seed");
  // A seed that is absent, or an empty string, means no seed, and MakeSheet then takes one from
  // the clock.
  if (!text || text->empty()) return std::optional<std::uint64_t>();
  std::uint64_t seed = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), seed);
  // Trailing text refuses: "12a" stops at 'a'. "-1" fails because from_chars rejects a minus sign
  // for an unsigned type, and values above 2^64-1 report result_out_of_range.
  if (error != std::errc() || end != text->data() + text->size()) {
    return Failure{"种子需要一个非负整数，而不是“" + *text + "”"};
  }
  return std::optional<std::uint64_t>(seed);
}

// Messages are gathered for the page; a question is answered as the request says, and one
// answered 取消 is kept, for the page to ask the user.
class PageDialogs final : public Dialogs {
 public:
  explicit PageDialogs(bool answerYes) : m_answerYes(answerYes) {}
  void Show(const Message& message) override { m_shown.push_back(message.text); }
  bool Ask(const Message& message) override {
    // Only the latest declined question is kept; each later one overwrites it.
    if (!m_answerYes) m_declined = message.text;
    return m_answerYes;
  }
  const std::vector<std::string>& Shown() const { return m_shown; }
  const std::optional<std::string>& Declined() const { return m_declined; }

 private:
  bool m_answerYes;
  std::vector<std::string> m_shown;
  std::optional<std::string> m_declined;
};

class NoProgress final : public ProgressSink {
 public:
  // Progress is dropped, because the page receives the sheet only as a whole.
  void ExerciseDone(int) override {}
};

Json ExerciseJson(const Exercise& exercise) {
  Json parts = Json::array();
  // Each exercise gives kRowPartCount part texts. "blank" is the part index that PartOfPlace gives
  // for its blank place.
  for (int part = 0; part < kRowPartCount; ++part) parts.push_back(PartText(exercise, part));
  return {{"parts", std::move(parts)},
          {"blank", static_cast<int>(PartOfPlace(exercise.blank))},
          {"answer", AnswerText(exercise)}};
}

Json SheetJson(const GeneratedWorksheet& worksheet) {
  Json exercises = Json::array();
  for (const Exercise& exercise : worksheet.exercises) exercises.push_back(ExerciseJson(exercise));
  // The seed goes out as a string, because a 64-bit value can exceed the integers that JavaScript
  // numbers hold exactly.
  return {{"exercises", std::move(exercises)},     {"description", worksheet.descriptionText},
          {"header", worksheet.headerLine},        {"rating", worksheet.ratingLine},
          {"perRow", worksheet.settings.perRow},   {"answers", worksheet.settings.answers},
          {"seed", std::to_string(worksheet.seed)}};
}

Json Refusal(const std::string& reason) { return {{"refusal", reason}}; }

Json MakeSheet(const PageRequest& request) {
  const WindowChoices choices = ChoicesAtStart(request.choices);
  // StartAllowed is checked on the settled choices, and a refusal here returns before any dialog
  // is made.
  if (const Status allowed = StartAllowed(choices); !allowed) return Refusal(allowed.reason());
  PageDialogs dialogs(request.answerYes);
  const WorksheetSettings settings = CaptureSettings(choices);
  Json sheet;
  // DescribeAndCheck yields nothing when a message stops the run or a question is declined; the
  // branches below tell these cases apart.
  if (const std::optional<RunDescription> description =
          DescribeAndCheck(choices, settings, dialogs)) {
    NoProgress progress;
    sheet = SheetJson(GenerateWorksheet(settings, *description,
                                        request.seed.value_or(SeedFromClock()), dialogs, progress));
    sheet["notes"] = UnreachableModeNotes(choices);
  } else if (dialogs.Declined()) {
    sheet["question"] = *dialogs.Declined();
  } else {
    // Otherwise the last message shown becomes the refusal, or an empty string if none was shown.
    sheet["refusal"] = dialogs.Shown().empty() ? std::string() : dialogs.Shown().back();
  }
  // Every message shown is sent back whatever the outcome, on a sheet, a question or a refusal.
  sheet["messages"] = dialogs.Shown();
  return sheet;
}

template <std::size_t N>
Json Captions(const std::array<std::string_view, N>& captions) {
  Json list = Json::array();
  for (const std::string_view caption : captions) list.push_back(caption);
  return list;
}

Json LimitJson(const BoxLimit& limit) {
  // Each box runs from the shared lowest value up to its own highest.
  return {{"lowest", kLowestBoxValue}, {"highest", limit.highest}, {"initial", limit.initial}};
}

}  // namespace

Result<PageRequest> ReadPageRequest(std::string_view json) {
  // With exceptions off, bad input parses to a discarded value, which is not an object. Malformed
  // JSON, arrays and numbers are therefore all refused alike.
  const Json request = Json::parse(json, nullptr, false);
  if (!request.is_object()) return Failure{"网页传来的选项不是一个 JSON 对象"};
  Result<std::optional<std::uint64_t>> seed = ReadSeed(request);
  if (!seed) return Failure{seed.reason()};
  // answerYes starts false, so a request without "yes" declines every question.
  PageRequest read{ReadChoices(request), *seed, false};
  ReadFlag(request, "yes", read.answerYes);
  return read;
}

std::string MakeSheetJson(std::string_view requestJson) {
  const Result<PageRequest> request = ReadPageRequest(requestJson);
  // A refusal is also JSON, {"refusal": reason}, so the page always reads an object.
  if (!request) return Refusal(request.reason()).dump();
  return MakeSheet(*request).dump();
}

std::string PageFactsJson() {
  // A default DigitBoxes supplies the random digit count that the two random captions show.
  const DigitBoxes digits;
  const Json facts = {
      {"operations", Captions(kOperationCaptions)},
      {"mixed", kMixedCaption},
      {"carry", Captions(kCarryCaptions)},
      {"borrow", Captions(kBorrowCaptions)},
      {"divisionModes", Captions(kDivisionModeCaptions)},
      {"operands", Captions(kOperandCountCaptions)},
      {"blanks", Captions(kBlankCaptions)},
      {"mulRandom", MulRandomCaption(digits.randomDigits)},
      {"divRandom", DivRandomCaption(digits.randomDigits)},
      {"maxDigits", kMaxDigits},
      {"count", LimitJson(kCountBox)},
      {"perRow", LimitJson(kPerRowBox)},
      {"addLimit", LimitJson(kAddLimitBox)},
      {"subLimit", LimitJson(kSubLimitBox)},
  };
  return facts.dump();
}

}  // namespace tandrel::web
