/*
 * Decodes UTF-8 into code points and builds a length count and the control and blank checks on
 * that list. BoxLength and IsBlank each decode their whole string again through CodePoints.
 */
#include "kinds/Utf8Text.h"

#include <algorithm>
#include <numeric>

namespace tandrel {

namespace {

// These are the code points Unicode lists as white space, wider than ASCII's space, tab and line
// breaks.
bool IsWhiteSpace(char32_t point) {
  return (point >= 0x09 && point <= 0x0D) || point == 0x20 || point == 0x85 || point == 0xA0 ||
         point == 0x1680 || (point >= 0x2000 && point <= 0x200A) || point == 0x2028 ||
         point == 0x2029 || point == 0x202F || point == 0x205F || point == 0x3000;
}

}  // namespace

std::vector<char32_t> CodePoints(std::string_view text) {
  std::vector<char32_t> points;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte alone sets the length, and continuation bytes are not checked, so the decoder
    // assumes valid UTF-8.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The mask keeps the lead's payload bits. For 中 (E4 B8 AD) the length is 3, the mask is 0x0F,
    // and the steps give 0x4, then 0x138, then 0x4E2D.
    char32_t point = length == 1 ? lead : lead & (0x3Fu >> (length - 1));
    // The size bound stops a truncated final sequence from reading past the end. `at` then passes
    // the end and the loop stops.
    for (std::size_t i = 1; i < length && at + i < text.size(); ++i) {
      point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3Fu);
    }
    points.push_back(point);
    at += length;
  }
  return points;
}

std::size_t BoxLength(std::string_view text) {
  const std::vector<char32_t> points = CodePoints(text);
  return std::accumulate(
      points.begin(), points.end(), std::size_t{0},
      [](std::size_t sum, char32_t point) { return sum + (point > 0xFFFF ? 2 : 1); });
}

bool IsControl(char32_t point) { return point < 0x20 || (point >= 0x7F && point < 0xA0); }

bool IsBlank(std::string_view text) {
  const std::vector<char32_t> points = CodePoints(text);
  // all_of is true on an empty range, so the empty string counts as blank.
  return std::all_of(points.begin(), points.end(), IsWhiteSpace);
}

}  // namespace tandrel
