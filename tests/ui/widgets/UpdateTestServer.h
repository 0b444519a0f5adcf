#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

namespace tandrel {

// A small HTTP server on 127.0.0.1 for the update check's tests. It answers each request with
// the response set for its path, or with nothing at all when none is set, and records what it
// was asked.
class UpdateTestServer final : public QObject {
 public:
  UpdateTestServer();

  QUrl Url(const QString& path = QStringLiteral("/")) const;

  // `keepOpen` leaves the connection open after the response, as an endless page would.
  void SetResponse(const QString& path, const QByteArray& response, bool keepOpen = false);

  // The request heads received so far (request line and headers).
  const QList<QByteArray>& Requests() const { return m_requests; }
  QList<QByteArray> RequestedPaths() const;

  // A complete response with Content-Length.
  static QByteArray Response(int status, const QByteArray& contentType, const QByteArray& body);

 private:
  struct Answer {
    QByteArray response;
    bool keepOpen = false;
  };

  void OnNewConnection();
  void OnReadyRead(QTcpSocket* socket);

  QTcpServer m_server;
  QHash<QString, Answer> m_answers;
  QHash<QTcpSocket*, QByteArray> m_pending;
  QList<QByteArray> m_requests;
};

// A port on 127.0.0.1 that nobody listens on.
quint16 ClosedLoopbackPort();

}  // namespace tandrel
