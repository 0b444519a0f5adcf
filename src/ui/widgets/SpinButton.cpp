#include "ui/widgets/SpinButton.h"

#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace tandrel {

SpinButton::SpinButton(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_up = MakeArrow(Qt::UpArrow, QStringLiteral("up"));
  m_down = MakeArrow(Qt::DownArrow, QStringLiteral("down"));
  layout->addWidget(m_up);
  layout->addWidget(m_down);
  // A held arrow keeps stepping, each step a click of its own.
  connect(m_up, &QToolButton::clicked, this, &SpinButton::OnUpPressed);
  connect(m_down, &QToolButton::clicked, this, &SpinButton::OnDownPressed);
}

QToolButton* SpinButton::MakeArrow(Qt::ArrowType arrow, const QString& name) {
  auto* button = new QToolButton(this);
  button->setObjectName(name);
  button->setArrowType(arrow);
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoRepeat(true);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  button->setMinimumSize(1, 1);
  return button;
}

QSize SpinButton::sizeHint() const {
  // As wide as a scroll bar, so the arrows scale with the style and the screen's density.
  const int width = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 2;
  return {width, 2 * width};
}

QSize SpinButton::minimumSizeHint() const { return {sizeHint().width(), 8}; }

void SpinButton::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
      emit SteppedUp();
      return;
    case Qt::Key_Down:
      emit SteppedDown();
      return;
    case Qt::Key_PageUp:
      emit SteppedBy(kPageSteps);
      return;
    case Qt::Key_PageDown:
      emit SteppedBy(-kPageSteps);
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void SpinButton::wheelEvent(QWheelEvent* event) {
  const int steps = WheelSteps(*event);
  if (steps != 0) emit SteppedBy(steps);
  event->accept();
}

int WheelSteps(const QWheelEvent& event) {
  // One notch of an ordinary wheel is 120; finer wheels add up to whole notches.
  return event.angleDelta().y() / 120;
}

void SpinButton::OnUpPressed() {
  setFocus(Qt::MouseFocusReason);
  emit SteppedUp();
}

void SpinButton::OnDownPressed() {
  setFocus(Qt::MouseFocusReason);
  emit SteppedDown();
}

}  // namespace tandrel
