#include "ui/widgets/UpdatePageFetcher.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <memory>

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

// The statuses that send a GET on to another address.
bool IsRedirectStatus(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One manager for the program's life. Taking a manager down waits up to 5 s for its network
// thread, and that thread hears nothing while it reads a header: a server that sends one huge
// header line, or headers without end, would hold the fetch far beyond its time. The fetch
// stops listening at its time; the thread drops the connection once the header reading lets
// it. Cookies are neither sent nor kept, so nothing passes from one check to the next.
QNetworkAccessManager& Manager() {
  static QPointer<QNetworkAccessManager> manager;
  if (!manager) manager = new QNetworkAccessManager(QCoreApplication::instance());
  return *manager;
}

// The busy pointer shows over every window for as long as the fetch waits.
class BusyCursor {
 public:
  BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

struct LaterDeletion {
  void operator()(QObject* object) const { object->deleteLater(); }
};

}  // namespace

UpdatePageFetcher::UpdatePageFetcher(FetchLimits limits) : m_limits(limits) {}

std::optional<QString> UpdatePageFetcher::Fetch(const QUrl& address) {
  m_answered = false;
  if (!IsAllowedPageAddress(address)) return std::nullopt;
  const QDeadlineTimer deadline(m_limits.timeout);
  QNetworkAccessManager& manager = Manager();
  const BusyCursor busy;
  // Redirects are followed here rather than by Qt, which gives up after the second one
  // without a word when it asks for each.
  QUrl current = address;
  int redirectsLeft = m_limits.maxRedirects;
  while (const std::optional<QUrl> next = FetchOnce(manager, current, deadline, redirectsLeft)) {
    current = *next;
    --redirectsLeft;
  }
  return m_page;
}

std::optional<QUrl> UpdatePageFetcher::FetchOnce(QNetworkAccessManager& manager,
                                                 const QUrl& address,
                                                 const QDeadlineTimer& deadline,
                                                 int redirectsLeft) {
  m_body.clear();
  m_redirectTarget.reset();
  m_page.reset();
  m_stopReason = StopReason::None;
  // No proxy can reach this machine's own loopback address.
  manager.setProxy(IsLoopbackAddress(address) ? QNetworkProxy(QNetworkProxy::NoProxy)
                                              : QNetworkProxy(QNetworkProxy::DefaultProxy));

  QNetworkRequest request(address);
  request.setRawHeader("Content-Type", "text/XML");
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);
  request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);

  QNetworkReply* const reply = manager.get(request);
  const std::unique_ptr<QNetworkReply, LaterDeletion> owned(reply);
  reply->setReadBufferSize(m_limits.maxBytes);
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop,
                   [this, reply, redirectsLeft] { OnHeaders(*reply, redirectsLeft); });
  QObject::connect(reply, &QNetworkReply::readyRead, &loop,
                   [this, reply] { ReadAvailable(*reply); });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(&timer, &QTimer::timeout, &loop,
                   [this, reply] { Stop(*reply, StopReason::TimedOut); });
  timer.start(std::chrono::ceil<std::chrono::milliseconds>(deadline.remainingTimeAsDuration()));
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  timer.stop();

  if (m_stopReason == StopReason::Redirected) return m_redirectTarget;
  ReadAvailable(*reply);
  if (HasUsablePage(*reply)) m_page = PageText(reply->rawHeader("Content-Type"), m_body);
  return std::nullopt;
}

void UpdatePageFetcher::OnHeaders(QNetworkReply& reply, int redirectsLeft) {
  const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status != 0) m_answered = true;
  const QByteArray location = reply.rawHeader("Location");
  if (!IsRedirectStatus(status) || location.isEmpty()) return;
  const QUrl target = reply.url().resolved(QUrl::fromEncoded(location));
  if (redirectsLeft <= 0) {
    Stop(reply, StopReason::TooManyRedirects);
  } else if (!IsAllowedRedirectTarget(target)) {
    Stop(reply, StopReason::RedirectRefused);
  } else {
    m_redirectTarget = target;
    Stop(reply, StopReason::Redirected);  // its body is of no use
  }
}

void UpdatePageFetcher::ReadAvailable(QNetworkReply& reply) {
  if (m_stopReason != StopReason::None) return;
  m_body += reply.read(m_limits.maxBytes - m_body.size());
  if (m_body.size() >= m_limits.maxBytes) Stop(reply, StopReason::EnoughBytes);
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
    case StopReason::Redirected:
    case StopReason::RedirectRefused:
    case StopReason::TooManyRedirects:
      return false;
    case StopReason::None:
      break;
  }
  const bool answered = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
  return answered && (reply.error() == QNetworkReply::NoError || IsHttpStatusError(reply.error()));
}

}  // namespace tandrel
