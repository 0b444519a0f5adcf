/*
 * Computes where the main window and its side window go on the free screen area. It tries the side
 * window to the right, then shifts the pair left, then overlaps them.
 */
#include "ui/widgets/WindowPlacement.h"

#include <algorithm>

namespace tandrel {

namespace {

constexpr int kGap = 8;

}  // namespace

PairPlacement PlaceBeside(const QRect& mainFrame, const QSize& besideFrame,
                          const QRect& available) {
  PairPlacement placement{
      mainFrame, QRect(QPoint(mainFrame.right() + 1 + kGap, mainFrame.top()), besideFrame)};
  // The shared top is clamped so that the taller frame fits below it. E.g. available top 0 and
  // bottom 799 with frames 900 and 600 high give max(0, 800 - 900) = 0, so top is 0.
  const int top =
      std::clamp(mainFrame.top(), available.top(),
                 std::max(available.top(), available.bottom() + 1 -
                                               std::max(mainFrame.height(), besideFrame.height())));
  placement.main.moveTop(top);
  placement.beside.moveTop(top);
  if (placement.beside.right() <= available.right()) return placement;
  const int both = mainFrame.width() + kGap + besideFrame.width();
  if (both <= available.width()) {
    placement.main.moveLeft(available.right() + 1 - both);
    placement.beside.moveLeft(placement.main.right() + 1 + kGap);
    return placement;
  }
  // On a screen narrower than both windows, only the side window moves. It lands at the right
  // edge, but never left of available.left().
  placement.beside.moveLeft(
      std::max(available.left(), available.right() + 1 - besideFrame.width()));
  return placement;
}

}  // namespace tandrel
