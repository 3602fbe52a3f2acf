// The tax program's local socket, open to its own user only: the updater
// asks through it whether the program runs and asks it to close. A close
// request runs the program's own exit (with its question while returns are
// open) and is answered "ending" or "staying".
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class QLocalServer;
class QLocalSocket;

class TCloseRequestServer : public QObject {
  Q_OBJECT
 public:
  // At most this many connections at once; more are closed as they come.
  static constexpr int kMaxConnections = 8;
  // A connection that has not sent its request line by then is closed.
  static constexpr int kRequestWaitMs = 10000;
  // How soon a server the toolkit closed (after a failed accept) listens again.
  static constexpr int kRelistenMs = 1000;

  // exitCommand runs the exit and answers whether the program is ending.
  TCloseRequestServer(const QString& serverName, std::function<bool()> exitCommand, QObject* parent = nullptr);

  bool isListening() const;

 private:
  void Listen();
  void Accept();
  void Serve(QLocalSocket* socket);

  QString serverName_;
  QLocalServer* server_;
  std::function<bool()> exitCommand_;
  QTimer relisten_;
  int connections_ = 0;
};
