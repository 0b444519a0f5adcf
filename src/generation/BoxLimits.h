#pragma once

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

}  // namespace tandrel
