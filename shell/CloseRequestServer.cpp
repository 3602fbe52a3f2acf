#include "shell/CloseRequestServer.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include "platform/LocalServerName.h"

TCloseRequestServer::TCloseRequestServer(const QString& serverName, std::function<bool()> exitCommand,
                                         QObject* parent)
    : QObject(parent), serverName_(serverName), server_(new QLocalServer(this)), exitCommand_(std::move(exitCommand)) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  server_->setMaxPendingConnections(kMaxConnections);
  connect(server_, &QLocalServer::newConnection, this, &TCloseRequestServer::Accept);
  Listen();
  // The toolkit closes a server whose accept failed (no descriptor left) and
  // says nothing: it is looked at and opened again.
  relisten_.setInterval(kRelistenMs);
  connect(&relisten_, &QTimer::timeout, this, [this] {
    if (!server_->isListening()) Listen();
  });
  relisten_.start();
}

bool TCloseRequestServer::isListening() const { return server_->isListening(); }

void TCloseRequestServer::Listen() {
  // A socket left by a program that crashed is taken over; one that answers
  // belongs to a running copy and is left alone.
  QLocalSocket probe;
  probe.connectToServer(serverName_);
  if (!probe.waitForConnected(500)) QLocalServer::removeServer(serverName_);
  probe.abort();
  server_->listen(serverName_);
}

void TCloseRequestServer::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    if (connections_ >= kMaxConnections || !PeerIsThisUser(static_cast<int>(socket->socketDescriptor()))) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    Serve(socket);
  }
}

void TCloseRequestServer::Serve(QLocalSocket* socket) {
  ++connections_;
  connect(socket, &QObject::destroyed, this, [this] { --connections_; });
  connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  // The request is one short line: nothing longer is kept.
  socket->setReadBufferSize(kMaxCloseRequestLine);
  auto* wait = new QTimer(socket);
  wait->setSingleShot(true);
  connect(wait, &QTimer::timeout, socket, [socket] {
    socket->abort();
    socket->deleteLater();
  });
  wait->start(kRequestWaitMs);
  connect(socket, &QLocalSocket::readyRead, this, [this, socket, wait] {
    QPointer<QLocalSocket> guard(socket);
    if (!socket->canReadLine()) {
      if (socket->bytesAvailable() >= kMaxCloseRequestLine) {
        socket->abort();
        socket->deleteLater();
      }
      return;
    }
    wait->stop();
    const QByteArray line = socket->readLine(kMaxCloseRequestLine).trimmed();
    if (line != "close") {
      socket->abort();
      socket->deleteLater();
      return;
    }
    const bool ending = exitCommand_ && exitCommand_();
    if (!guard) return;
    guard->write(ending ? "ending\n" : "staying\n");
    guard->flush();
  });
}
