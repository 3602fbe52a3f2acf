// Fetching from the loopback web site: the answer in memory, the update to
// "name.part" renamed only when its size and SHA-256 are right, cancel, and
// the addresses refused before any connection.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <filesystem>

#include "UpdateSite.h"
#include "updater/UpdateFetch.h"

namespace {

const TFetchPolicy kTestPolicy{true, 30000};

std::string Body(std::size_t n) {
  std::string body;
  for (std::size_t i = 0; i < n; ++i) body += static_cast<char>('a' + i % 26);
  return body;
}

}  // namespace

TEST(UpdateFetchTest, AddressesAllowed) {
  const std::pair<const char*, bool> loopbackAllowed[] = {
      {"https://example.org/v.xml", true},   {"http://127.0.0.1:8/v.xml", true},  {"http://localhost/v.xml", true},
      {"http://[::1]:8/v.xml", true},        {"http://example.org/v.xml", false}, {"http://10.0.0.1/v.xml", false},
      {"ftp://127.0.0.1/v.xml", false},      {"file:///etc/passwd", false},       {"v.xml", false},
  };
  for (const auto& [url, allowed] : loopbackAllowed) {
    EXPECT_EQ(UrlAllowed(QUrl(url), kTestPolicy), allowed) << url;
    // The shipped program takes https only.
    EXPECT_EQ(UrlAllowed(QUrl(url), TFetchPolicy{}), std::string_view(url).starts_with("https:")) << url;
  }
}

TEST(UpdateFetchTest, MemoryFetchOfAnswersAndFailures) {
  TLoopbackHttpServer server;
  server.Set("/v.xml", {200, "<a/>"});
  server.Set("/big", {200, QByteArray(5000, 'x')});
  TUrlFetcher fetcher(kTestPolicy);
  EXPECT_EQ(fetcher.FetchToMemory(server.Url("/v.xml"), 1000).value_or("failed"), "<a/>");
  EXPECT_FALSE(fetcher.FetchToMemory(server.Url("/missing"), 1000));  // 404
  EXPECT_FALSE(fetcher.FetchToMemory(server.Url("/big"), 1000));
  // Refused before connecting: the server sees no request.
  TUrlFetcher shipped(TFetchPolicy{});
  EXPECT_FALSE(shipped.FetchToMemory(server.Url("/v.xml"), 1000));
  EXPECT_EQ(server.Requests("/v.xml"), 1);

  // Nobody listening.
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  EXPECT_FALSE(fetcher.FetchToMemory(QUrl(QStringLiteral("http://127.0.0.1:%1/v.xml").arg(port)), 1000));
}

TEST(UpdateFetchTest, DownloadKeptOnlyWhenSizeAndShaMatch) {
  const std::string body = Body(3000);
  struct Case {
    const char* name;
    std::string served;
    TDownloadResult result;
  };
  const Case cases[] = {
      {"exact", body, TDownloadResult::Complete},
      {"truncated", body.substr(0, 2999), TDownloadResult::Failed},
      {"oversized", body + "!", TDownloadResult::Failed},
      {"wrong content", Body(2999) + "?", TDownloadResult::Failed},
  };
  for (const Case& c : cases) {
    TempDir dir;
    TLoopbackHttpServer server;
    server.Set("/u.sh", {200, QByteArray::fromStdString(c.served)});
    TUrlFetcher fetcher(kTestPolicy);
    const std::string target = dir.File("u.sh");
    EXPECT_EQ(fetcher.DownloadToFile(server.Url("/u.sh"), target, body.size(), Sha256Hex(body), {}), c.result)
        << c.name;
    EXPECT_EQ(std::filesystem::exists(target), c.result == TDownloadResult::Complete) << c.name;
    EXPECT_FALSE(std::filesystem::exists(target + ".part")) << c.name;
    if (c.result == TDownloadResult::Complete) {
      EXPECT_EQ(ReadBytes(target), body);
    }
  }
}

// Whatever stands at the part file's name is never written through: a link
// planted there (to a file elsewhere or to nothing) is replaced by the
// download's own file, and what it named stays as it was.
TEST(UpdateFetchTest, ALinkAtThePartFileIsNotWrittenThrough) {
  const std::string body = Body(3000);
  for (const bool dangling : {false, true}) {
    SCOPED_TRACE(dangling ? "a link to nothing" : "a link to a file");
    TempDir dir, outside;
    const std::string victim = outside.File("victim");
    if (!dangling) WriteBytes(victim, "not the update");
    const std::string target = dir.File("u.sh");
    ASSERT_EQ(::symlink(victim.c_str(), (target + ".part").c_str()), 0);
    TLoopbackHttpServer server;
    server.Set("/u.sh", {200, QByteArray::fromStdString(body)});
    TUrlFetcher fetcher(kTestPolicy);
    EXPECT_EQ(fetcher.DownloadToFile(server.Url("/u.sh"), target, body.size(), Sha256Hex(body), {}),
              TDownloadResult::Complete);
    EXPECT_EQ(ReadBytes(target), body);
    EXPECT_FALSE(std::filesystem::is_symlink(target));
    EXPECT_EQ(std::filesystem::exists(victim), !dangling);
    if (!dangling) {
      EXPECT_EQ(ReadBytes(victim), "not the update");
    }
  }
}

TEST(UpdateFetchTest, CancelAndSilenceStopADownload) {
  const std::string body = Body(40000);
  TempDir dir;
  TLoopbackHttpServer server;
  server.Set("/slow", {200, QByteArray::fromStdString(body), 1000, 20});
  TUrlFetcher fetcher(kTestPolicy);
  qint64 seen = 0;
  const TDownloadResult cancelled =
      fetcher.DownloadToFile(server.Url("/slow"), dir.File("u.sh"), body.size(), Sha256Hex(body),
                             [&](qint64 received, qint64) {
                               seen = received;
                               return received >= 3000;
                             });
  EXPECT_EQ(cancelled, TDownloadResult::Cancelled);
  EXPECT_LT(seen, static_cast<qint64>(body.size()));
  EXPECT_FALSE(std::filesystem::exists(dir.File("u.sh")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("u.sh.part")));

  // A server that stops sending: the transfer fails after the silence.
  server.Set("/stalled", {200, QByteArray::fromStdString(body), 1000, 5000});
  TUrlFetcher impatient(TFetchPolicy{true, 200});
  EXPECT_EQ(impatient.DownloadToFile(server.Url("/stalled"), dir.File("s.sh"), body.size(), Sha256Hex(body), {}),
            TDownloadResult::Failed);
  EXPECT_FALSE(std::filesystem::exists(dir.File("s.sh.part")));
}

// A server that sends a byte now and then is never silent for long: each
// request still ends at its deadline.
TEST(UpdateFetchTest, ATrickleEndsAtTheRequestsDeadline) {
  const std::string body = Body(2000);
  TempDir dir;
  TLoopbackHttpServer server;
  server.Set("/drip", {200, QByteArray::fromStdString(body), 1, 20});
  TFetchPolicy policy{true, 30000};
  policy.memoryDeadlineMs = 300;
  policy.downloadDeadlineMs = 300;
  TUrlFetcher fetcher(policy);
  EXPECT_FALSE(fetcher.FetchToMemory(server.Url("/drip"), 100000));
  EXPECT_EQ(fetcher.lastError(), "the transfer took too long");
  EXPECT_EQ(fetcher.DownloadToFile(server.Url("/drip"), dir.File("u.sh"), body.size(), Sha256Hex(body), {}),
            TDownloadResult::Failed);
  EXPECT_EQ(fetcher.lastError(), "the transfer took too long");
  EXPECT_FALSE(std::filesystem::exists(dir.File("u.sh")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("u.sh.part")));
}

TEST(UpdateFetchTest, HttpsServerWithASelfSignedCertificateIsRefused) {
  QFile certFile(QStringLiteral(OSTREL_FIXTURES_DIR "/updater/selfsigned.crt"));
  QFile keyFile(QStringLiteral(OSTREL_FIXTURES_DIR "/updater/selfsigned.key"));
  ASSERT_TRUE(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setLocalCertificate(QSslCertificate(certFile.readAll()));
  tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
  QSslServer server;
  server.setSslConfiguration(tls);
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  bool handshakeStarted = false;
  QObject::connect(&server, &QSslServer::startedEncryptionHandshake, [&](QSslSocket*) { handshakeStarted = true; });
  QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, [&] {
    while (QTcpSocket* s = server.nextPendingConnection()) {
      QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
        s->readAll();
        s->write("HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\n<a/>");
        s->disconnectFromHost();
      });
    }
  });
  TUrlFetcher fetcher(TFetchPolicy{});
  const QUrl url(QStringLiteral("https://127.0.0.1:%1/v.xml").arg(server.serverPort()));
  EXPECT_FALSE(fetcher.FetchToMemory(url, 1000));
  EXPECT_TRUE(handshakeStarted);
  EXPECT_TRUE(fetcher.lastError().contains(QStringLiteral("certificate"), Qt::CaseInsensitive))
      << fetcher.lastError().toStdString();
}
