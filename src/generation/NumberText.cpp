#include "generation/NumberText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>

namespace tandrel {

namespace {

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

std::string WithoutBlanks(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text) {
    if (!IsSkipped(c)) kept.push_back(c);
  }
  return kept;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "&H1F" or "&O17": the longest run of digits of the base after the prefix.
double ReadRadixInteger(std::string_view digits, int base) {
  double value = 0;
  for (char c : digits) {
    const int lower = std::tolower(static_cast<unsigned char>(c));
    int digit = -1;
    if (IsDigit(c)) digit = c - '0';
    if (base == 16 && lower >= 'a' && lower <= 'f') digit = 10 + lower - 'a';
    if (digit < 0 || digit >= base) break;
    value = value * base + digit;
  }
  return value;
}

// Length of the longest prefix of `text` that is a decimal number; 0 when there is none.
std::size_t DecimalPrefixLength(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissaDigits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) ++mantissaDigits;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) ++mantissaDigits;
  }
  if (mantissaDigits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t exponentStart = j;
    while (j < text.size() && IsDigit(text[j])) ++j;
    if (j > exponentStart) i = j;
  }
  return i;
}

// The power of ten of the first significant digit of an unsigned decimal number such as
// "0.00123e-5" (here -8). The exponent saturates, far beyond any double's range.
long long LeadingPowerOfTen(std::string_view number) {
  const std::size_t exponentStart = number.find_first_of("eE");
  const std::string_view mantissa = number.substr(0, exponentStart);
  long long exponent = 0;
  if (exponentStart != std::string_view::npos) {
    std::string_view digits = number.substr(exponentStart + 1);
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
      digits.remove_prefix(1);
    for (const char c : digits) exponent = std::min(exponent * 10 + (c - '0'), 1'000'000LL);
    if (negative) exponent = -exponent;
  }
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return exponent;
  const auto power = first < point ? static_cast<long long>(point - first) - 1
                                   : -static_cast<long long>(first - point);
  return power + exponent;
}

// The double nearest to an unsigned decimal number; beyond a double's range, 0 for a number too
// small and infinity for one too large. Read through a stream in the classic locale, so that
// neither the user's locale nor a standard library without floating-point from_chars changes
// a number.
double NearestDouble(std::string_view number) {
  std::istringstream stream{std::string(number)};
  stream.imbue(std::locale::classic());
  double value = 0;
  stream >> value;
  if (!stream.fail()) return value;
  // Out of range. Some libraries say so of a subnormal number too, having read it all the same.
  if (LeadingPowerOfTen(number) < 0) return std::isfinite(value) ? value : 0.0;
  return std::numeric_limits<double>::infinity();
}

// `value` written as printf's %e or %f would in the "C" locale, `precision` digits after the
// point.
std::string ClassicText(double value, std::ios_base::fmtflags notation, int precision) {
  std::ostringstream stream;
  stream.imbue(std::locale::classic());
  stream.setf(notation, std::ios_base::floatfield);
  stream.precision(precision);
  stream << value;
  return stream.str();
}

// The fewest significant digits that read back as `value`, as "d.ddde+XX".
std::string ShortestScientific(double value) {
  constexpr int kRoundTripDigits = std::numeric_limits<double>::max_digits10;
  std::string text;
  for (int digits = 1; digits <= kRoundTripDigits; ++digits) {
    text = ClassicText(value, std::ios_base::scientific, digits - 1);
    if (ReadNumber(text) == value) break;
  }
  return text;
}

// The same digits without an exponent. A whole number is written exactly, every digit of the
// double, as a fixed-point printf would.
std::string PlainFromScientific(double value, std::string_view scientific) {
  if (value == std::floor(value)) return ClassicText(value, std::ios_base::fixed, 0);
  const std::string_view sign = value < 0 ? "-" : "";
  const std::size_t e = scientific.find('e');
  const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
  std::string digits;
  for (const char c : scientific.substr(0, e)) {
    if (IsDigit(c)) digits.push_back(c);
  }
  // A number that is not whole has digits after its point, so `exponent` < digits.size() - 1.
  if (exponent < 0) {
    return std::string(sign) + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') +
           digits;
  }
  const auto point = static_cast<std::size_t>(exponent) + 1;
  return std::string(sign) + digits.substr(0, point) + "." + digits.substr(point);
}

}  // namespace

std::string ShortestText(double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  const std::string scientific = ShortestScientific(value);
  const std::string plain = PlainFromScientific(value, scientific);
  return plain.size() <= scientific.size() ? plain : scientific;
}

double ReadNumber(std::string_view text) {
  const std::string compact = WithoutBlanks(text);
  const std::string_view view(compact);
  if (view.size() >= 2 && view[0] == '&') {
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(view[1])));
    if (kind == 'H') return ReadRadixInteger(view.substr(2), 16);
    if (kind == 'O') return ReadRadixInteger(view.substr(2), 8);
  }
  const std::size_t length = DecimalPrefixLength(view);
  if (length == 0) return 0;
  std::string_view number = view.substr(0, length);
  const bool negative = number.front() == '-';
  if (number.front() == '+' || number.front() == '-') number.remove_prefix(1);
  const double value = NearestDouble(number);
  return negative ? -value : value;
}

std::int64_t ReadWholeNumber(std::string_view text) {
  const bool plainDigits =
      !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
  if (plainDigits) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size()) return value;
  }
  return RoundHalfEven(ReadNumber(text));
}

std::int64_t RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLimit = 9.2e18;
  if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (value <= -kLimit) return std::numeric_limits<std::int64_t>::min();
  const double whole = std::floor(value);
  const double fraction = value - whole;
  auto result = static_cast<std::int64_t>(whole);
  if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0)) ++result;
  return result;
}

std::string Digits(std::int64_t value) { return std::to_string(value); }

}  // namespace tandrel
