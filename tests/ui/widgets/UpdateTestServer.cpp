#include "UpdateTestServer.h"

#include <QTcpSocket>

namespace tandrel {

UpdateTestServer::UpdateTestServer() {
  m_server.listen(QHostAddress::LocalHost, 0);
  connect(&m_server, &QTcpServer::newConnection, this, &UpdateTestServer::OnNewConnection);
}

QUrl UpdateTestServer::Url(const QString& path) const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

void UpdateTestServer::SetResponse(const QString& path, const QByteArray& response, bool keepOpen) {
  m_answers.insert(path, Answer{response, keepOpen});
}

QList<QByteArray> UpdateTestServer::RequestedPaths() const {
  QList<QByteArray> paths;
  for (const QByteArray& head : m_requests) paths.append(head.split(' ').value(1));
  return paths;
}

QByteArray UpdateTestServer::Response(int status, const QByteArray& contentType,
                                      const QByteArray& body) {
  return "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Type: " + contentType +
         "\r\nContent-Length: " + QByteArray::number(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

void UpdateTestServer::OnNewConnection() {
  while (QTcpSocket* socket = m_server.nextPendingConnection()) {
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }
}

void UpdateTestServer::OnReadyRead(QTcpSocket* socket) {
  QByteArray& pending = m_pending[socket];
  pending += socket->readAll();
  const qsizetype headEnd = pending.indexOf("\r\n\r\n");
  if (headEnd < 0) return;
  const QByteArray head = pending.left(headEnd);
  m_pending.remove(socket);
  m_requests.append(head);

  const QString path = QString::fromLatin1(head.split(' ').value(1));
  const auto answer = m_answers.constFind(path);
  if (answer == m_answers.constEnd()) return;  // a server that never answers
  socket->write(answer->response);
  if (!answer->keepOpen) socket->disconnectFromHost();
}

quint16 ClosedLoopbackPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  return port;
}

}  // namespace tandrel
