/*
 * Finds one key's value in settings text by walking it line by line. Small helpers trim blanks and
 * tabs, compare names without regard to ASCII case, and take off one pair of matching quotes.
 * ProfileValue consumes the view through NextLine, keeps a flag that says whether the current
 * section has the asked name, and returns at the first matching key line inside such a section.
 */
#include "ui/model/ProfileText.h"

#include <algorithm>

namespace tandrel {

namespace {

// Values are cut to this many bytes after trimming and unquoting, so a 250-byte value comes back
// as its first 199 bytes.
constexpr std::size_t kValueLimit = 199;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    // "\"abc\"" gives abc and "'x'" gives x; a lone quote (size 1) or mismatched ends such as
    // "'a\"" stay as they are.
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Takes the next line off the front of `rest`.
std::string_view NextLine(std::string_view& rest) {
  // With CRLF endings the search stops at the CR, so the next call yields an empty line at the LF,
  // which ProfileValue skips as blank.
  const std::size_t end = rest.find_first_of("\r\n");
  const std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  return line;
}

}  // namespace

std::optional<std::string> ProfileValue(std::string_view contents, std::string_view section,
                                        std::string_view key) {
  if (contents.starts_with(kByteOrderMark)) contents.remove_prefix(kByteOrderMark.size());
  bool inSection = false;
  while (!contents.empty()) {
    const std::string_view line = Trimmed(NextLine(contents));
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      // "[ Set ]" gives " Set ", trimmed to "Set". Without a closing bracket, find gives npos and
      // the rest of the line is taken. Any other section header turns the flag off again, while a
      // later section of the same name turns it back on.
      const std::string_view name = line.substr(1, line.find(']') - 1);
      inSection = SameName(Trimmed(name), section);
      continue;
    }
    if (!inSection) continue;
    const std::size_t equals = line.find('=');
    // Without "=", substr(0, npos) is the whole line, so a bare "Mul" line matches key Mul and
    // returns an empty value below.
    if (!SameName(Trimmed(line.substr(0, equals)), key)) continue;
    if (equals == std::string_view::npos) return std::string();
    // Trimming happens before unquoting, so blanks inside quotes stay: "\" 3 \"" gives " 3 ".
    return std::string(Unquoted(Trimmed(line.substr(equals + 1))).substr(0, kValueLimit));
  }
  return std::nullopt;
}

}  // namespace tandrel
