/*
 * Stands in for UrlOpener: records each address passed to Open, in call order, instead of opening
 * anything.
 */
#pragma once

#include <QList>
#include <QUrl>

#include "ui/widgets/UrlOpener.h"

namespace tandrel {

class RecordingUrlOpener final : public UrlOpener {
 public:
  void Open(const QUrl& address) override { m_opened.append(address); }
  const QList<QUrl>& Opened() const { return m_opened; }

 private:
  QList<QUrl> m_opened;
};

}  // namespace tandrel
