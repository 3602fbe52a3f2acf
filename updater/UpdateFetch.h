// Fetching from the web site with the window kept live: the versions file and
// its signature into memory, the update to "name.part", renamed to its name
// only once its size and SHA-256 are right. HTTPS with the peer verified;
// plain http only to a loopback address, and only when the policy allows it
// (the tests and the developer's check tool; never the shipped program).
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QNetworkAccessManager;

struct TFetchPolicy {
  bool allowLoopbackHttp = false;
  int silenceMs = 30000;  // a transfer silent this long fails
  // However it trickles, a request ends by then: the versions file and its
  // signature (small) soon, an update after time for a slow line.
  int memoryDeadlineMs = 60000;
  int downloadDeadlineMs = 2 * 60 * 60 * 1000;
};

bool UrlAllowed(const QUrl& url, const TFetchPolicy& policy);

enum class TDownloadResult { Complete, Cancelled, Failed };

class TUrlFetcher {
 public:
  explicit TUrlFetcher(TFetchPolicy policy);
  ~TUrlFetcher();
  TUrlFetcher(const TUrlFetcher&) = delete;
  TUrlFetcher& operator=(const TUrlFetcher&) = delete;

  // The whole body of a 2xx answer, at most maxBytes; nullopt on any failure.
  std::optional<QByteArray> FetchToMemory(const QUrl& url, qint64 maxBytes);

  // Called on every progress event; answering true cancels the download.
  using Progress = std::function<bool(qint64 received, qint64 total)>;
  // Downloads to path + ".part" and renames it to path once it is exactly
  // size bytes with that SHA-256; anything else is deleted.
  TDownloadResult DownloadToFile(const QUrl& url, const std::string& path, std::uint64_t size,
                                 const std::string& sha256Hex, const Progress& progress);

  // Why the last call failed, for the developer's tool.
  const QString& lastError() const { return lastError_; }

 private:
  TFetchPolicy policy_;
  QNetworkAccessManager* manager_;
  QString lastError_;
};
