#pragma once

#include "generation/Dialogs.h"

class QWidget;

namespace tandrel {

// Shows messages as Qt message boxes, modal to the given window.
class MessageBoxDialogs final : public Dialogs {
 public:
  explicit MessageBoxDialogs(QWidget* parent);

  void Show(const Message& message) override;
  bool Ask(const Message& message) override;

 private:
  QWidget* m_parent;
};

}  // namespace tandrel
