#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace tandrel {

// Bounds on one fetch, so that a slow, endless or redirecting server cannot hold the About box.
// The time covers the whole fetch: every redirect, the headers and the body.
struct FetchLimits {
  std::chrono::milliseconds timeout{15'000};
  int maxRedirects = 5;
  qint64 maxBytes = 64 * 1024;
};

// Fetches the download page with one GET, following up to maxRedirects redirects to https
// addresses. While it waits, the pointer is busy and timers, sockets and painting go on, but
// user input is held back, so the box stays drawn and cannot be closed or pressed again under
// the fetch.
class UpdatePageFetcher {
 public:
  explicit UpdatePageFetcher(FetchLimits limits = {});

  // The page's first characters (see PageText), or nothing when the address is not allowed,
  // the server cannot be reached, the time runs out or a redirect is refused or one too many.
  // A server that answers with an error page still gives that page.
  std::optional<QString> Fetch(const QUrl& address);
  // Whether a server answered the last Fetch at all (with any status, or a redirect that was
  // not followed): without a page, the network is at fault only when none did.
  bool ServerAnswered() const { return m_answered; }

 private:
  enum class StopReason {
    None,
    TimedOut,
    Redirected,
    RedirectRefused,
    TooManyRedirects,
    EnoughBytes,
  };

  // One GET of `address` through `manager`: returns the next address when the answer is an allowed
  // redirect, and otherwise leaves the page, if there is one, in m_page.
  std::optional<QUrl> FetchOnce(QNetworkAccessManager& manager, const QUrl& address,
                                const QDeadlineTimer& deadline, int redirectsLeft);
  void OnHeaders(QNetworkReply& reply, int redirectsLeft);
  void ReadAvailable(QNetworkReply& reply);
  void Stop(QNetworkReply& reply, StopReason reason);
  bool HasUsablePage(const QNetworkReply& reply) const;

  FetchLimits m_limits;
  QByteArray m_body;
  std::optional<QUrl> m_redirectTarget;
  std::optional<QString> m_page;
  StopReason m_stopReason = StopReason::None;
  bool m_answered = false;
};

}  // namespace tandrel
