#include "updater/MainProgramLink.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocalSocket>
#include <QThread>
#include <memory>

#include "platform/LocalServerName.h"

bool isMainProgramOpen(const QString& serverName) {
  QLocalSocket socket;
  socket.connectToServer(serverName);
  const bool open = socket.waitForConnected(1000);
  socket.abort();
  return open;
}

namespace {

// Connected to a process of this user; another user's answer is never believed.
bool ConnectedToOwnUser(QLocalSocket& socket) {
  return socket.waitForConnected(1000) && PeerIsThisUser(static_cast<int>(socket.socketDescriptor()));
}

}  // namespace

namespace {

// Keeps the window live while waiting.
void Wait(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(10);
  }
}

}  // namespace

bool closeMainProgram(const QString& serverName, int tries, int intervalMs) {
  std::unique_ptr<QLocalSocket> request;
  QByteArray answer;
  for (int attempt = 0; attempt < tries; ++attempt) {
    if (!request || request->state() != QLocalSocket::ConnectedState) {
      request = std::make_unique<QLocalSocket>();
      answer.clear();
      request->connectToServer(serverName);
      if (!ConnectedToOwnUser(*request)) {
        if (request->state() != QLocalSocket::ConnectedState) return true;  // nobody listens any more
        return false;  // whoever listens is not this user's program
      }
      request->setReadBufferSize(kMaxCloseRequestLine);
      request->write("close\n");
      request->flush();
    }
    Wait(intervalMs);
    if (request->state() == QLocalSocket::ConnectedState) answer += request->readAll();
    if (answer.startsWith("staying")) return false;  // the preparer chose to keep it
    if (!isMainProgramOpen(serverName)) return true;
  }
  return false;
}
