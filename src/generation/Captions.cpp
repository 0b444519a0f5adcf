/*
 * Looks up the window's list captions by index and builds the random-digit captions of
 * multiplication and division.
 */
#include "generation/Captions.h"

#include <cstddef>

namespace tandrel {

namespace {

template <std::size_t N>
std::string Entry(const std::array<std::string_view, N>& entries, int index) {
  // A negative or too-large index gives an empty text, so CarryCaption(4) is "".
  if (index < 0 || static_cast<std::size_t>(index) >= N) return {};
  return std::string(entries[static_cast<std::size_t>(index)]);
}

}  // namespace

std::string CarryCaption(int index) { return Entry(kCarryCaptions, index); }
std::string BorrowCaption(int index) { return Entry(kBorrowCaptions, index); }
// The enum's underlying value serves as the list index.
std::string DivisionModeCaption(DivisionMode mode) {
  return Entry(kDivisionModeCaptions, static_cast<int>(mode));
}
std::string OperandCountCaption(Operands operands) {
  return Entry(kOperandCountCaptions, static_cast<int>(operands));
}
std::string BlankCaption(int index) { return Entry(kBlankCaptions, index); }

std::string MulRandomCaption(int digits) {
  return "随机" + std::to_string(digits) + "位数以内相乘";
}

std::string DivRandomCaption(int digits) {
  return "随机" + std::to_string(digits) + "位数以内相除";
}

}  // namespace tandrel
