#pragma once

#include <QList>
#include <QUrl>

#include <vector>

#include "generation/Dialogs.h"
#include "ui/widgets/UrlOpener.h"

namespace tandrel {

class RecordingDialogs final : public Dialogs {
 public:
  void Show(const Message& message) override { m_shown.push_back(message); }
  bool Ask(const Message& message) override {
    m_shown.push_back(message);
    return false;
  }
  const std::vector<Message>& Shown() const { return m_shown; }

 private:
  std::vector<Message> m_shown;
};

class RecordingUrlOpener final : public UrlOpener {
 public:
  void Open(const QUrl& address) override { m_opened.append(address); }
  const QList<QUrl>& Opened() const { return m_opened; }

 private:
  QList<QUrl> m_opened;
};

}  // namespace tandrel
