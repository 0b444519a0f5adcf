#pragma once

#include <string>
#include <string_view>

namespace tandrel {

// The number boxes of the window that check their value: each takes 1 to `highest`. A box left
// holding a value outside that range shows `onLeaving` instead; a run that finds such a value
// in the box at Start takes `initial`, the value the box shows when the window opens.
struct BoxLimit {
  int highest;
  int initial;
  int onLeaving;
};

inline constexpr int kLowestBoxValue = 1;

inline constexpr BoxLimit kCountBox{.highest = 1000, .initial = 100, .onLeaving = 1000};
inline constexpr BoxLimit kPerRowBox{.highest = 10, .initial = 4, .onLeaving = 4};
inline constexpr BoxLimit kAddLimitBox{.highest = 100, .initial = 20, .onLeaving = 20};
inline constexpr BoxLimit kSubLimitBox{.highest = 100, .initial = 10, .onLeaving = 10};

// A box's number as a 16-bit integer, rounded half to even; values beyond that range count
// as 0.
int ReadBoxNumber(std::string_view text);

// Whether a box keeps `number` when the focus leaves it: above 0 and up to `highest`.
bool KeptOnLeaving(double number, const BoxLimit& limit);
// The text a box shows once the focus has left it: its own, or `onLeaving`.
std::string TextOnLeaving(std::string_view text, const BoxLimit& limit);

// The value a run reads from a box at Start: its number, or `initial` when that lies outside
// 1 to `highest`.
int ValueAtStart(std::string_view text, const BoxLimit& limit);

// The exercises a run makes of the count box's text. Pressing Start takes the focus from the
// box, so its leaving check always comes first: a count the box would not keep ("0", "-5",
// "1001") gives 1000, never the 100 that Start would take from a box found out of range.
int ExerciseCount(std::string_view countText);

}  // namespace tandrel
