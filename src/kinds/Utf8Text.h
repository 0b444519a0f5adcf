#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tandrel {

// What the readers of hand-written files ask of their UTF-8 text (the JSON reader hands over
// valid UTF-8 only).

// The code points of `text`.
std::vector<char32_t> CodePoints(std::string_view text);

// The length of `text` as the window's boxes count it: a character beyond the BMP counts two.
std::size_t BoxLength(std::string_view text);

// A control character (Unicode's Cc: a tab, a line feed, DEL, …).
bool IsControl(char32_t point);

// True when `text` holds nothing but white space (spaces of any width, line breaks, tabs).
bool IsBlank(std::string_view text);

}  // namespace tandrel
