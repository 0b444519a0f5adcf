#pragma once

#include <QWidget>

class QToolButton;
class QWheelEvent;

namespace tandrel {

// The up and down arrows bound to a number box. It holds no number of its own: a click asks
// for one step, and the window's model decides what the box then shows. Clicking an arrow
// takes the focus, as pressing any other control does; a held arrow keeps stepping. Up and
// Down step from the keyboard, PageUp and PageDown by ten, the mouse wheel by one a notch.
// The arrows are the children "up" and "down".
class SpinButton final : public QWidget {
  Q_OBJECT

 public:
  explicit SpinButton(QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void SteppedUp();
  void SteppedDown();
  // Several steps at once: up for a positive count, down for a negative one.
  void SteppedBy(int steps);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QToolButton* MakeArrow(Qt::ArrowType arrow, const QString& name);
  void OnUpPressed();
  void OnDownPressed();

  QToolButton* m_up = nullptr;
  QToolButton* m_down = nullptr;
};

// The steps a PageUp or PageDown key makes in a number box or on its arrows.
inline constexpr int kPageSteps = 10;

// Whole notches of the mouse wheel in `event`, positive when turned away from the user.
int WheelSteps(const QWheelEvent& event);

}  // namespace tandrel
