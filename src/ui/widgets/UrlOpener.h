#pragma once

#include <QUrl>

namespace tandrel {

// Hands a web or "mailto:" address to the desktop, which opens the browser or mail program.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Whether the desktop could open it is not examined: there is nothing the caller would do.
  virtual void Open(const QUrl& address) = 0;
};

class DesktopUrlOpener final : public UrlOpener {
 public:
  void Open(const QUrl& address) override;
};

}  // namespace tandrel
