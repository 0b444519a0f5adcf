#pragma once

#include <QWidget>

class QToolButton;

namespace tandrel {

// The up and down arrows bound to a number box. It holds no number of its own: a click asks
// for one step, and the window's model decides what the box then shows. Clicking an arrow
// takes the focus, as pressing any other control does; Up and Down step from the keyboard.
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

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QToolButton* MakeArrow(Qt::ArrowType arrow, const QString& name);
  void OnUpPressed();
  void OnDownPressed();

  QToolButton* m_up = nullptr;
  QToolButton* m_down = nullptr;
};

}  // namespace tandrel
