/*
 * Styles the label as an underlined teal link and turns a left-button release inside it into
 * clicked().
 */
#include "ui/widgets/AboutLinkLabel.h"

#include <QMouseEvent>

namespace tandrel {

AboutLinkLabel::AboutLinkLabel(QWidget* parent) : QLabel(parent) {
  QFont linkFont(QStringList{QStringLiteral("宋体"), QStringLiteral("SimSun")});
  linkFont.setPointSizeF(9);
  linkFont.setUnderline(true);
  setFont(linkFont);
  QPalette teal = palette();
  teal.setColor(QPalette::WindowText, QColor(0, 128, 128));
  setPalette(teal);
  setCursor(Qt::PointingHandCursor);
}

void AboutLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // If the mouse is pressed and then released outside the label, nothing is emitted, so dragging
  // off the link cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
}

}  // namespace tandrel
