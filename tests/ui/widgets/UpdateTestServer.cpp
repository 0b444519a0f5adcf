/*
 * Runs a loopback HTTP server for tests, plain or over TLS. The constructor picks a QTcpServer or
 * a QSslServer with the test certificate and key, and listens on a port the system chooses. Each
 * connection goes through OnPendingConnection to OnReadyRead. OnReadyRead buffers bytes per socket
 * in m_pending until the blank line that ends the request head, records the head, and writes the
 * answer registered for that path. An endless answer then refills itself from bytesWritten.
 * TrustTestCertificate must run before a client opens an https connection.
 */
#include "UpdateTestServer.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>

namespace tandrel {

namespace {

// A self-signed certificate for 127.0.0.1, valid from 2000 to 2100, made for these tests.
QByteArray ReadTlsFile(const char* name) {
  // A file that cannot be read stops the run with qFatal, so a server never starts with empty key
  // or certificate bytes.
  QFile file(QStringLiteral(TANDREL_TEST_TLS_FOLDER "/") + QLatin1String(name));
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read the test certificate file %s", name);
  return file.readAll();
}

// The server and TrustTestCertificate load the same file, so clients trust exactly the certificate
// the server presents.
QSslCertificate TestCertificate() { return QSslCertificate(ReadTlsFile("loopback-cert.pem")); }

std::unique_ptr<QTcpServer> MakeServer(UpdateTestServer::Scheme scheme) {
  // Both kinds are returned as QTcpServer, so the rest of the class never branches on the scheme
  // except in Url.
  if (scheme == UpdateTestServer::Scheme::Http) return std::make_unique<QTcpServer>();
  auto server = std::make_unique<QSslServer>();
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.setLocalCertificate(TestCertificate());
  configuration.setPrivateKey(QSslKey(ReadTlsFile("loopback-key.pem"), QSsl::Ec));
  // The server asks no certificate from its clients.
  configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
  server->setSslConfiguration(configuration);
  return server;
}

}  // namespace

UpdateTestServer::UpdateTestServer(Scheme scheme) : m_scheme(scheme), m_server(MakeServer(scheme)) {
  // Port 0 lets the system pick a free port; Url reads it back through serverPort.
  m_server->listen(QHostAddress::LocalHost, 0);
  // Over TLS a connection is pending only once its handshake is done.
  connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this,
          &UpdateTestServer::OnPendingConnection);
}

UpdateTestServer::~UpdateTestServer() = default;

QUrl UpdateTestServer::Url(const QString& path) const {
  const QString scheme =
      m_scheme == Scheme::Https ? QStringLiteral("https") : QStringLiteral("http");
  return QUrl(
      QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(m_server->serverPort()).arg(path));
}

void UpdateTestServer::SetResponse(const QString& path, const QByteArray& response, bool keepOpen) {
  // Inserting again for the same path replaces the earlier answer. An empty repeated marks the
  // answer as not endless.
  m_answers.insert(path, Answer{response, keepOpen, {}});
}

void UpdateTestServer::SetEndlessResponse(const QString& path, const QByteArray& head,
                                          const QByteArray& repeated) {
  m_answers.insert(path, Answer{head, true, repeated});
}

QList<QByteArray> UpdateTestServer::RequestedPaths() const {
  QList<QByteArray> paths;
  // The request line "GET /a HTTP/1.1" splits into three pieces, and piece 1 is "/a"; a head
  // without a space yields an empty path.
  for (const QByteArray& head : m_requests) paths.append(head.split(' ').value(1));
  return paths;
}

QByteArray UpdateTestServer::Response(int status, const QByteArray& contentType,
                                      const QByteArray& body) {
  // For example, Response(200, "text/plain", "ok") gives "HTTP/1.1 200 Status", the two headers,
  // Content-Length: 2, Connection: close, a blank line and "ok".
  return "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Type: " + contentType +
         "\r\nContent-Length: " + QByteArray::number(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

QByteArray UpdateTestServer::Redirect(int status, const QByteArray& location) {
  return "HTTP/1.1 " + QByteArray::number(status) + " Moved\r\nLocation: " + location +
         "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

void UpdateTestServer::TrustTestCertificate() {
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.addCaCertificate(TestCertificate());
  // This replaces the process-wide default, so it reaches every TLS socket created afterwards,
  // clients included.
  QSslConfiguration::setDefaultConfiguration(configuration);
}

void UpdateTestServer::OnPendingConnection() {
  // One signal can stand for several connections, so the loop drains them all.
  while (QTcpSocket* socket = m_server->nextPendingConnection()) {
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // Bytes that came in before readyRead was connected would otherwise wait for a signal that may
    // not come.
    if (socket->bytesAvailable() > 0) OnReadyRead(socket);
  }
}

void UpdateTestServer::OnReadyRead(QTcpSocket* socket) {
  // operator[] makes an empty buffer for the first chunk from a socket.
  QByteArray& pending = m_pending[socket];
  pending += socket->readAll();
  const qsizetype headEnd = pending.indexOf("\r\n\r\n");
  // The head is still incomplete; the bytes stay buffered for the next readyRead.
  if (headEnd < 0) return;
  const QByteArray head = pending.left(headEnd);
  // The head is copied before removal because pending refers into the hash entry being removed;
  // bytes after the head are dropped.
  m_pending.remove(socket);
  m_requests.append(head);

  // The lookup is an exact string match, so a query string must be part of the registered path.
  const QString path = QString::fromLatin1(head.split(' ').value(1));
  const auto answer = m_answers.constFind(path);
  if (answer == m_answers.constEnd()) return;  // a server that never answers
  socket->write(answer->response);
  // The response is queued before the first repeated piece, so the head always goes out first.
  if (!answer->repeated.isEmpty()) KeepStreaming(socket, answer->repeated);
  // disconnectFromHost closes only after the queued bytes are written.
  if (!answer->keepOpen) socket->disconnectFromHost();
}

void UpdateTestServer::KeepStreaming(QTcpSocket* socket, const QByteArray& repeated) {
  // A little more each time the last piece has gone out, so the stream never runs dry and
  // never piles up here.
  connect(socket, &QTcpSocket::bytesWritten, socket, [socket, repeated] {
    // With a 1000-byte piece, another copy is queued whenever fewer than 4000 bytes wait to be
    // sent.
    if (socket->bytesToWrite() < 4 * repeated.size()) socket->write(repeated);
  });
  // This first write starts the bytesWritten chain.
  socket->write(repeated);
}

quint16 ClosedLoopbackPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  // Closing right after binding leaves a port that the system just found free and that nothing
  // here listens on.
  probe.close();
  return port;
}

}  // namespace tandrel
