#pragma once

#include <QRect>
#include <QSize>

namespace tandrel {

// Where the main window and a window that works beside it (the 分组 editor) go on a screen
// whose free area is `available`: the second to the right of the first when there is room;
// otherwise the pair moves left to fit side by side; only when the screen is narrower than
// both does the second stand at the screen's right edge over the first.
struct PairPlacement {
  QRect main;
  QRect beside;
};
PairPlacement PlaceBeside(const QRect& mainFrame, const QSize& besideFrame, const QRect& available);

}  // namespace tandrel
