#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

#include <memory>

class QTcpSocket;

namespace tandrel {

// A small HTTP server on 127.0.0.1 for the update check's tests, plain or over TLS with the
// test certificate. It answers each request with the response set for its path, or with
// nothing at all when none is set, and records what it was asked.
class UpdateTestServer final : public QObject {
 public:
  enum class Scheme { Http, Https };
  explicit UpdateTestServer(Scheme scheme = Scheme::Http);
  ~UpdateTestServer() override;

  QUrl Url(const QString& path = QStringLiteral("/")) const;

  // `keepOpen` leaves the connection open after the response, as an endless page would.
  void SetResponse(const QString& path, const QByteArray& response, bool keepOpen = false);
  // Sends `head`, then `repeated` again and again for as long as the client reads.
  void SetEndlessResponse(const QString& path, const QByteArray& head, const QByteArray& repeated);

  // The request heads received so far (request line and headers).
  const QList<QByteArray>& Requests() const { return m_requests; }
  QList<QByteArray> RequestedPaths() const;

  // A complete response with Content-Length.
  static QByteArray Response(int status, const QByteArray& contentType, const QByteArray& body);
  // An empty response that sends the client on to `location`.
  static QByteArray Redirect(int status, const QByteArray& location);

  // Makes this process trust the test certificate, as clients must to reach an https server.
  static void TrustTestCertificate();

 private:
  struct Answer {
    QByteArray response;
    bool keepOpen = false;
    QByteArray repeated;  // sent on and on after the response when not empty
  };

  void OnPendingConnection();
  void OnReadyRead(QTcpSocket* socket);
  void KeepStreaming(QTcpSocket* socket, const QByteArray& repeated);

  Scheme m_scheme;
  std::unique_ptr<QTcpServer> m_server;
  QHash<QString, Answer> m_answers;
  QHash<QTcpSocket*, QByteArray> m_pending;
  QList<QByteArray> m_requests;
};

// A port on 127.0.0.1 that nobody listens on.
quint16 ClosedLoopbackPort();

}  // namespace tandrel
