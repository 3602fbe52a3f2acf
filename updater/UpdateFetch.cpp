#include "updater/UpdateFetch.h"

#include <fcntl.h>
#include <unistd.h>

#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <filesystem>

#include "updater/UpdateVerify.h"

namespace {

bool IsLoopbackHost(const QString& host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

}  // namespace

bool UrlAllowed(const QUrl& url, const TFetchPolicy& policy) {
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https")) return true;
  return scheme == QLatin1String("http") && policy.allowLoopbackHttp && IsLoopbackHost(url.host());
}

TUrlFetcher::TUrlFetcher(TFetchPolicy policy) : policy_(policy), manager_(new QNetworkAccessManager) {}

TUrlFetcher::~TUrlFetcher() { delete manager_; }

namespace {

// One request run to its end in a local event loop: redirects are followed
// only to addresses the policy allows, and a silence of the policy's length
// or the request's deadline, whichever comes first, aborts it.
class TTransfer {
 public:
  TTransfer(QNetworkAccessManager& manager, const QUrl& url, const TFetchPolicy& policy, int deadlineMs) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    reply_ = manager.get(request);
    QObject::connect(reply_, &QNetworkReply::redirected, reply_, [this, policy](const QUrl& target) {
      if (UrlAllowed(target, policy))
        emit reply_->redirectAllowed();
      else
        Abort(QStringLiteral("redirect refused: ") + target.toString());
    });
    silence_.setSingleShot(true);
    silence_.setInterval(policy.silenceMs);
    QObject::connect(&silence_, &QTimer::timeout, [this] { Abort(QStringLiteral("the transfer went silent")); });
    QObject::connect(reply_, &QNetworkReply::readyRead, [this] { silence_.start(); });
    QObject::connect(reply_, &QNetworkReply::finished, &loop_, &QEventLoop::quit);
    silence_.start();
    // Restarted by nothing: a server that sends a byte now and then still ends here.
    deadline_.setSingleShot(true);
    QObject::connect(&deadline_, &QTimer::timeout, [this] { Abort(QStringLiteral("the transfer took too long")); });
    deadline_.start(deadlineMs);
  }
  ~TTransfer() {
    QObject::disconnect(reply_, nullptr, nullptr, nullptr);
    reply_->deleteLater();
  }

  QNetworkReply* reply() { return reply_; }
  void Abort(const QString& why) {
    if (abortReason_.isEmpty()) abortReason_ = why;
    reply_->abort();
  }
  // Runs until the reply is finished; the reason it failed, empty on success.
  QString Run() {
    if (!reply_->isFinished()) loop_.exec();
    silence_.stop();
    deadline_.stop();
    if (!abortReason_.isEmpty()) return abortReason_;
    if (reply_->error() != QNetworkReply::NoError) return reply_->errorString();
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299) return QStringLiteral("HTTP status %1").arg(status);
    return {};
  }

 private:
  QNetworkReply* reply_;
  QTimer silence_;
  QTimer deadline_;
  QEventLoop loop_;
  QString abortReason_;
};

}  // namespace

std::optional<QByteArray> TUrlFetcher::FetchToMemory(const QUrl& url, qint64 maxBytes) {
  lastError_.clear();
  if (!UrlAllowed(url, policy_)) {
    lastError_ = QStringLiteral("address refused: ") + url.toString();
    return std::nullopt;
  }
  TTransfer transfer(*manager_, url, policy_, policy_.memoryDeadlineMs);
  QByteArray body;
  QObject::connect(transfer.reply(), &QNetworkReply::readyRead, [&] {
    body += transfer.reply()->readAll();
    if (body.size() > maxBytes) transfer.Abort(QStringLiteral("answer too long"));
  });
  lastError_ = transfer.Run();
  if (!lastError_.isEmpty()) return std::nullopt;
  body += transfer.reply()->readAll();
  if (body.size() > maxBytes) {
    lastError_ = QStringLiteral("answer too long");
    return std::nullopt;
  }
  return body;
}

TDownloadResult TUrlFetcher::DownloadToFile(const QUrl& url, const std::string& path, std::uint64_t size,
                                            const std::string& sha256Hex, const Progress& progress) {
  lastError_.clear();
  if (!UrlAllowed(url, policy_)) {
    lastError_ = QStringLiteral("address refused: ") + url.toString();
    return TDownloadResult::Failed;
  }
  const QString partPath = QString::fromStdString(path + ".part");
  // The part file is always a new file of its own: whatever stands at its
  // name (a part left by a stopped download, a link planted by anyone who may
  // write in the folder) goes first, itself and never what it names, and a
  // name taken again meanwhile is refused rather than written through.
  const std::string partName = path + ".part";
  ::unlink(partName.c_str());
  const int fd = ::open(partName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  QFile part;
  if (fd < 0 || !part.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
    if (fd >= 0) ::close(fd);
    lastError_ = QStringLiteral("cannot write ") + partPath;
    return TDownloadResult::Failed;
  }
  TTransfer transfer(*manager_, url, policy_, policy_.downloadDeadlineMs);
  bool cancelled = false;
  bool writeFailed = false;
  qint64 written = 0;
  auto drain = [&] {
    const QByteArray chunk = transfer.reply()->readAll();
    written += chunk.size();
    if (static_cast<std::uint64_t>(written) > size) {
      transfer.Abort(QStringLiteral("the file is longer than announced"));
      return;
    }
    if (part.write(chunk) != chunk.size()) {
      writeFailed = true;
      transfer.Abort(QStringLiteral("cannot write ") + partPath);
    }
  };
  QObject::connect(transfer.reply(), &QNetworkReply::readyRead, drain);
  QObject::connect(transfer.reply(), &QNetworkReply::downloadProgress, [&](qint64 received, qint64 total) {
    if (progress && !cancelled && progress(received, total)) {
      cancelled = true;
      transfer.Abort(QStringLiteral("cancelled"));
    }
  });
  QString failure = transfer.Run();
  if (failure.isEmpty()) drain();
  part.close();
  if (failure.isEmpty() && !writeFailed && !cancelled && static_cast<std::uint64_t>(written) != size)
    failure = QStringLiteral("the file is shorter than announced");
  if (failure.isEmpty() && !UpdateFileMatches(partPath.toStdString(), size, sha256Hex))
    failure = QStringLiteral("the file's SHA-256 is not the announced one");
  std::error_code ec;
  if (failure.isEmpty()) {
    std::filesystem::rename(partPath.toStdString(), path, ec);
    if (!ec) return TDownloadResult::Complete;
    failure = QString::fromStdString("cannot rename to " + path + ": " + ec.message());
  }
  std::filesystem::remove(partPath.toStdString(), ec);
  lastError_ = failure;
  return cancelled ? TDownloadResult::Cancelled : TDownloadResult::Failed;
}
