#include "ui/widgets/UpdatePageFetcher.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include "ui/widgets/UpdateAddress.h"
#include "ui/widgets/UpdatePageText.h"

namespace tandrel {

namespace {

// The server answered with a status of its own (404, 500, ...): its page counts like any other.
bool IsHttpStatusError(QNetworkReply::NetworkError error) {
  return (error >= QNetworkReply::ContentAccessDenied &&
          error <= QNetworkReply::UnknownContentError &&
          error != QNetworkReply::ContentReSendError) ||
         error == QNetworkReply::ProtocolInvalidOperationError ||
         (error >= QNetworkReply::InternalServerError &&
          error <= QNetworkReply::UnknownServerError);
}

// The busy pointer shows over every window for as long as the fetch waits.
class BusyCursor {
 public:
  BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

UpdatePageFetcher::UpdatePageFetcher(FetchLimits limits) : m_limits(limits) {}

std::optional<QString> UpdatePageFetcher::Fetch(const QUrl& address) {
  if (!IsAllowedPageAddress(address)) return std::nullopt;
  m_body.clear();
  m_stopReason = StopReason::None;

  QNetworkAccessManager manager;
  // No proxy can reach this machine's own loopback address.
  if (IsLoopbackAddress(address)) manager.setProxy(QNetworkProxy::NoProxy);

  QNetworkRequest request(address);
  request.setRawHeader("Content-Type", "text/XML");
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::UserVerifiedRedirectPolicy);
  request.setMaximumRedirectsAllowed(m_limits.maxRedirects);

  // The manager owns the reply and takes it along when it goes at the end of the fetch.
  QNetworkReply* const reply = manager.get(request);
  reply->setReadBufferSize(m_limits.maxBytes);
  const BusyCursor busy;
  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(reply, &QNetworkReply::readyRead, &loop,
                   [this, reply] { ReadAvailable(*reply); });
  QObject::connect(reply, &QNetworkReply::redirected, &loop,
                   [this, reply](const QUrl& target) { CheckRedirect(*reply, target); });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(&deadline, &QTimer::timeout, &loop,
                   [this, reply] { Stop(*reply, StopReason::TimedOut); });
  deadline.start(m_limits.timeout);
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  deadline.stop();

  ReadAvailable(*reply);
  if (!HasUsablePage(*reply)) return std::nullopt;
  return PageText(reply->rawHeader("Content-Type"), m_body);
}

void UpdatePageFetcher::ReadAvailable(QNetworkReply& reply) {
  if (m_stopReason != StopReason::None) return;
  m_body += reply.read(m_limits.maxBytes - m_body.size());
  if (m_body.size() >= m_limits.maxBytes) Stop(reply, StopReason::EnoughBytes);
}

void UpdatePageFetcher::CheckRedirect(QNetworkReply& reply, const QUrl& target) {
  if (IsAllowedRedirectTarget(target)) {
    emit reply.redirectAllowed();
  } else {
    Stop(reply, StopReason::RedirectRefused);
  }
}

void UpdatePageFetcher::Stop(QNetworkReply& reply, StopReason reason) {
  if (m_stopReason != StopReason::None) return;
  m_stopReason = reason;
  reply.abort();
}

bool UpdatePageFetcher::HasUsablePage(const QNetworkReply& reply) const {
  switch (m_stopReason) {
    case StopReason::EnoughBytes:
      return true;
    case StopReason::TimedOut:
    case StopReason::RedirectRefused:
      return false;
    case StopReason::None:
      break;
  }
  const bool answered = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
  return answered && (reply.error() == QNetworkReply::NoError || IsHttpStatusError(reply.error()));
}

}  // namespace tandrel
