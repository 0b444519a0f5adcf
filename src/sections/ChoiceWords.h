#pragma once

#include <array>

namespace tandrel::words {

// The words that name the window's choices on the command line and in sheet templates, in the
// order of the window's lists (a word's index is the list's index).
inline constexpr std::array<const char*, 4> kOperations{"add", "sub", "mul", "div"};
inline constexpr std::array<const char*, 4> kCarry{"no-carry", "carry", "random", "one-digit"};
inline constexpr std::array<const char*, 3> kBorrow{"no-borrow", "borrow", "random"};
inline constexpr std::array<const char*, 3> kDivision{"exact", "remainder", "random"};
inline constexpr std::array<const char*, 5> kBlank{"result", "first", "second", "third", "random"};
inline constexpr std::array<const char*, 3> kFormat{"text", "xlsx", "pdf"};
inline constexpr std::array<const char*, 2> kNumbering{"continuous", "per-section"};

}  // namespace tandrel::words
