#include "kinds/JsonText.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tandrel {

namespace {

using nlohmann::json;

// Deeper nesting than this is no file of ours, however it is meant.
constexpr std::size_t kDeepestNesting = 1024;

// Why a text is not JSON, in the words the program has always used.
enum class JsonProblem {
  UnterminatedObject,
  MissingNameSeparator,
  UnterminatedArray,
  MissingValueSeparator,
  IllegalValue,
  TerminationByNumber,
  IllegalNumber,
  IllegalEscapeSequence,
  IllegalUtf8String,
  UnterminatedString,
  DeepNesting,
  GarbageAtEnd,
};

const char* ReasonOf(JsonProblem problem) {
  switch (problem) {
    case JsonProblem::UnterminatedObject:
      return "对象缺少右花括号 }";
    case JsonProblem::MissingNameSeparator:
      return "字段名后缺少冒号 :";
    case JsonProblem::UnterminatedArray:
      return "列表缺少右方括号 ]";
    case JsonProblem::MissingValueSeparator:
      return "两个值之间缺少逗号 ,";
    case JsonProblem::IllegalValue:
      return "这里的值无法识别";
    case JsonProblem::TerminationByNumber:
      return "文件在一个数的中间结束";
    case JsonProblem::IllegalNumber:
      return "数的写法有误";
    case JsonProblem::IllegalEscapeSequence:
      return "字符串中有无效的转义符 \\";
    case JsonProblem::IllegalUtf8String:
      return "字符串不是有效的 UTF-8 文字";
    case JsonProblem::UnterminatedString:
      return "字符串缺少结尾的引号 \"";
    case JsonProblem::DeepNesting:
      return "括号嵌套太深";
    case JsonProblem::GarbageAtEnd:
      return "结尾之后还有多余的内容";
  }
  return "格式有误";
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Builds the document through the library's own builder, keeping what the reason needs: the
// brackets still open, whether the last value was a number, and where and why reading stopped.
class DocumentBuilder {
 public:
  using number_integer_t = json::number_integer_t;
  using number_unsigned_t = json::number_unsigned_t;
  using number_float_t = json::number_float_t;
  using string_t = json::string_t;
  using binary_t = json::binary_t;

  explicit DocumentBuilder(json& document) : m_builder(document, false) {}

  bool null() { return Value(m_builder.null()); }
  bool boolean(bool value) { return Value(m_builder.boolean(value)); }
  bool number_integer(number_integer_t value) { return Number(m_builder.number_integer(value)); }
  bool number_unsigned(number_unsigned_t value) { return Number(m_builder.number_unsigned(value)); }
  bool number_float(number_float_t value, const string_t& text) {
    return Number(m_builder.number_float(value, text));
  }
  bool string(string_t& value) { return Value(m_builder.string(value)); }
  bool binary(binary_t& value) { return Value(m_builder.binary(value)); }
  bool key(string_t& value) { return Value(m_builder.key(value)); }
  bool start_object(std::size_t size) { return Open('{') && m_builder.start_object(size); }
  bool end_object() { return Close() && m_builder.end_object(); }
  bool start_array(std::size_t size) { return Open('[') && m_builder.start_array(size); }
  bool end_array() { return Close() && m_builder.end_array(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    m_stoppedAt = position;
    m_message = e.what();
    return false;
  }

  bool TooDeep() const { return m_tooDeep; }
  std::size_t StoppedAt() const { return m_stoppedAt; }
  const std::string& Message() const { return m_message; }
  char InnermostOpen() const { return m_open.empty() ? '\0' : m_open.back(); }
  bool LastWasNumber() const { return m_lastWasNumber; }

 private:
  bool Value(bool kept) {
    m_lastWasNumber = false;
    return kept;
  }
  bool Number(bool kept) {
    m_lastWasNumber = true;
    return kept;
  }
  bool Open(char bracket) {
    m_lastWasNumber = false;
    if (m_open.size() == kDeepestNesting) {
      m_tooDeep = true;
      return false;
    }
    m_open.push_back(bracket);
    return true;
  }
  bool Close() {
    m_lastWasNumber = false;
    m_open.pop_back();
    return true;
  }

  nlohmann::detail::json_sax_dom_parser<json> m_builder;
  std::vector<char> m_open;
  bool m_lastWasNumber = false;
  bool m_tooDeep = false;
  std::size_t m_stoppedAt = 0;
  std::string m_message;
};

// The offset of the bracket that opens one level too many.
std::size_t TooDeepAt(std::string_view text) {
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (inString) {
      if (c == '\\') ++at;
      if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kDeepestNesting) return at;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A word that is no value: a misspelt true, false or null, or a comment, is taken for a value,
// anything else (NaN, +1, .5, a letter) for a number written wrong.
JsonProblem UnknownWord(std::string_view text, std::size_t stoppedAt) {
  std::size_t start = std::min(stoppedAt, text.size());
  if (start > 0) --start;
  while (start > 0 && IsAsciiLetter(text[start - 1])) --start;
  const char first = start < text.size() ? text[start] : 't';
  const bool valueLike = first == 't' || first == 'f' || first == 'n' || first == '/';
  return valueLike ? JsonProblem::IllegalValue : JsonProblem::IllegalNumber;
}

// The library says why in English, in words it has kept since its version 3; the reasons are
// read from them (JsonTextTest holds a case for each).
JsonProblem ProblemOf(const DocumentBuilder& builder, std::string_view text) {
  const std::string_view message = builder.Message();
  const bool atEnd = builder.StoppedAt() > text.size();
  if (Contains(message, "; expected end of input")) return JsonProblem::GarbageAtEnd;
  if (Contains(message, "number overflow")) return JsonProblem::IllegalNumber;
  if (Contains(message, "ill-formed UTF-8")) return JsonProblem::IllegalUtf8String;
  if (Contains(message, "missing closing quote") || Contains(message, "character U+000A") ||
      Contains(message, "character U+000D")) {
    return JsonProblem::UnterminatedString;
  }
  if (Contains(message, "control character")) return JsonProblem::IllegalValue;
  if (Contains(message, "invalid string")) return JsonProblem::IllegalEscapeSequence;
  if (Contains(message, "invalid number")) {
    return atEnd ? JsonProblem::TerminationByNumber : JsonProblem::IllegalNumber;
  }
  if (Contains(message, "unexpected end of input")) {
    const bool numberRanOut =
        builder.LastWasNumber() && !text.empty() && text.back() >= '0' && text.back() <= '9';
    if (numberRanOut) return JsonProblem::TerminationByNumber;
    if (builder.InnermostOpen() == '{') return JsonProblem::UnterminatedObject;
    if (builder.InnermostOpen() == '[') return JsonProblem::UnterminatedArray;
    return JsonProblem::IllegalValue;
  }
  // Where a key, a colon, a comma or a closing bracket belongs.
  if (Contains(message, "while parsing object key")) return JsonProblem::UnterminatedObject;
  if (Contains(message, "while parsing object separator")) {
    return JsonProblem::MissingNameSeparator;
  }
  if (Contains(message, "while parsing object -")) return JsonProblem::UnterminatedObject;
  if (Contains(message, "while parsing array")) return JsonProblem::MissingValueSeparator;
  // Where a value belongs.
  if (Contains(message, "invalid literal")) return UnknownWord(text, builder.StoppedAt());
  return JsonProblem::IllegalValue;
}

int LineAt(std::string_view text, std::size_t offset) {
  const std::size_t end = std::min(offset, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + end, '\n'));
}

}  // namespace

JsonRead ReadJson(std::string_view text) {
  JsonRead read;
  DocumentBuilder builder(read.document);
  if (json::sax_parse(text.begin(), text.end(), &builder)) {
    if (read.document.is_structured()) return read;
    // A file is a list or a group of fields; a lone value is refused where it starts.
    read.errorLine = LineAt(text, text.find_first_not_of(" \t\n\r"));
    read.reason = ReasonOf(JsonProblem::IllegalValue);
  } else if (builder.TooDeep()) {
    read.errorLine = LineAt(text, TooDeepAt(text));
    read.reason = ReasonOf(JsonProblem::DeepNesting);
  } else {
    // The library counts the characters read, the one it stopped at included.
    const std::size_t stoppedAt = builder.StoppedAt();
    read.errorLine = LineAt(text, stoppedAt > 0 ? stoppedAt - 1 : 0);
    read.reason = ReasonOf(ProblemOf(builder, text));
  }
  read.document = json();
  return read;
}

const json* MemberOf(const json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

const json& ArrayOf(const json* value) {
  static const json kEmpty = json::array();
  return value && value->is_array() ? *value : kEmpty;
}

const json& ObjectOf(const json* value) {
  static const json kEmpty = json::object();
  return value && value->is_object() ? *value : kEmpty;
}

std::string TextOf(const json* value) {
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

double NumberOf(const json* value, double fallback) {
  return IsNumber(value) ? value->get<double>() : fallback;
}

std::string CompactJson(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace tandrel
