#pragma once

#include <QLabel>

namespace tandrel {

// An underlined teal label with the pointing-hand cursor that reports a click of the left
// button; the About box's download and mail links.
class AboutLinkLabel final : public QLabel {
  Q_OBJECT

 public:
  explicit AboutLinkLabel(QWidget* parent = nullptr);

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace tandrel
