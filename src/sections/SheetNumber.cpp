// Sheet numbers: 40 bits written as 8 characters of an alphabet without I, L, O and U, so a
// number read aloud or copied by hand survives. The high 24 bits are the copy's seed, the low
// 16 a check over the plan's settings and that seed: a number made for another plan, or one
// with a character mistyped, is refused instead of rebuilding the answers of another sheet.
#include <array>
#include <cstdint>

#include "sections/PlanText.h"
#include "sections/SheetGeneration.h"

namespace tandrel::sections {

namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kLength = 8;
constexpr int kBitsPerCharacter = 5;
constexpr int kCheckBits = 16;
constexpr std::uint32_t kSeedMask = (1U << 24) - 1;

// FNV-1a, 32 bits, over the plan's canonical text and the seed's three bytes, folded to 16.
std::uint32_t Check(std::uint32_t seed, const SheetPlan& plan) {
  std::uint32_t hash = 2166136261U;
  const auto mix = [&hash](unsigned char byte) {
    hash ^= byte;
    hash *= 16777619U;
  };
  for (const char c : CanonicalPlanText(plan)) mix(static_cast<unsigned char>(c));
  for (int shift = 16; shift >= 0; shift -= 8) mix(static_cast<unsigned char>(seed >> shift));
  return (hash >> kCheckBits) ^ (hash & 0xFFFFU);
}

// The value of one character, with the readings people confuse: O for 0, I and L for 1, any
// case. Nothing for a character outside the alphabet.
std::optional<std::uint64_t> CharacterValue(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c == 'O') c = '0';
  if (c == 'I' || c == 'L') c = '1';
  const std::size_t at = kAlphabet.find(c);
  if (at == std::string_view::npos) return std::nullopt;
  return at;
}

// The 40-bit value a number stands for; nothing when it is malformed.
std::optional<std::uint64_t> ValueOf(std::string_view sheetNumber) {
  std::uint64_t value = 0;
  int read = 0;
  for (const char c : sheetNumber) {
    // Hyphens and spaces only group the characters for the eye.
    if (c == '-' || c == ' ') continue;
    const std::optional<std::uint64_t> digit = CharacterValue(c);
    if (!digit || ++read > kLength) return std::nullopt;
    value = (value << kBitsPerCharacter) | *digit;
  }
  if (read != kLength) return std::nullopt;
  return value;
}

std::string NumberOfValue(std::uint64_t value) {
  std::string number(kLength, '0');
  for (int i = kLength - 1; i >= 0; --i) {
    number[static_cast<std::size_t>(i)] = kAlphabet[value & 31U];
    value >>= kBitsPerCharacter;
  }
  return number;
}

}  // namespace

std::string SheetNumber(std::uint32_t seed, const SheetPlan& plan) {
  seed &= kSeedMask;
  return NumberOfValue((std::uint64_t{seed} << kCheckBits) | Check(seed, plan));
}

std::optional<std::string> CanonicalSheetNumber(std::string_view sheetNumber) {
  const std::optional<std::uint64_t> value = ValueOf(sheetNumber);
  if (!value) return std::nullopt;
  return NumberOfValue(*value);
}

std::optional<std::uint32_t> SeedOfSheetNumber(std::string_view sheetNumber,
                                               const SheetPlan& plan) {
  const std::optional<std::uint64_t> value = ValueOf(sheetNumber);
  if (!value) return std::nullopt;
  const auto seed = static_cast<std::uint32_t>(*value >> kCheckBits);
  if ((*value & 0xFFFFU) != Check(seed, plan)) return std::nullopt;
  return seed;
}

}  // namespace tandrel::sections
