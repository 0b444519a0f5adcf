#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

class QNetworkReply;

namespace tandrel {

// Bounds on one fetch, so that a slow, endless or redirecting server cannot hold the About box.
struct FetchLimits {
  std::chrono::milliseconds timeout{15'000};
  int maxRedirects = 5;
  qint64 maxBytes = 64 * 1024;
};

// Fetches the download page with one GET. While it waits, the pointer is busy and timers,
// sockets and painting go on, but user input is held back, so the box stays drawn and cannot
// be closed or pressed again under the fetch.
class UpdatePageFetcher {
 public:
  explicit UpdatePageFetcher(FetchLimits limits = {});

  // The page's first characters (see PageText), or nothing when the address is not allowed,
  // the server cannot be reached, the time runs out or a redirect is refused. A server that
  // answers with an error page still gives that page.
  std::optional<QString> Fetch(const QUrl& address);

 private:
  enum class StopReason { None, TimedOut, RedirectRefused, EnoughBytes };

  void ReadAvailable(QNetworkReply& reply);
  void CheckRedirect(QNetworkReply& reply, const QUrl& target);
  void Stop(QNetworkReply& reply, StopReason reason);
  bool HasUsablePage(const QNetworkReply& reply) const;

  FetchLimits m_limits;
  QByteArray m_body;
  StopReason m_stopReason = StopReason::None;
};

}  // namespace tandrel
