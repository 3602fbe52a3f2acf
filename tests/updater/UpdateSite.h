// A web site for the updater on the loopback server: a versions file signed
// with the test key pair, and the update it offers.
#pragma once

#include <QString>
#include <chrono>
#include <cstdio>
#include <string>

#include "LoopbackHttpServer.h"
#include "support/TempDir.h"
#include "updater/UpdateVerify.h"

inline TSigningKeys TestSigningKeys() {
  return *KeysFromSeedHex(ReadBytes(std::string(OSTREL_FIXTURES_DIR) + "/updater/test_seed.hex"));
}

struct TOfferedUpdate {
  std::string updateDate = "2015/04/01";
  std::string fileName = "ostrel-update.sh";
  std::string description1 = "Line one";
  std::string description2 = "EMPTY";
  std::string fileSizeText;  // empty: the body's size
  std::string sha256Text;    // empty: the body's SHA-256
  bool includeApplication = true;
  std::string expires = DaysFromToday(30);

  // "yyyy/mm/dd" so many days from today (UTC), as the vendor's signing would write it.
  static std::string DaysFromToday(int days) {
    using namespace std::chrono;
    const year_month_day date{floor<std::chrono::days>(system_clock::now()) + std::chrono::days(days)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d/%02u/%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
  }
};

class TUpdateSite {
 public:
  TUpdateSite() : keys(TestSigningKeys()) {}

  static std::string VersionsXml(const TOfferedUpdate& offer, const std::string& location,
                                 const std::string& body) {
    std::string app;
    if (offer.includeApplication)
      app = "<Ostrel-2014><Product>Dalvenor Ostrel 2014</Product><updateDate>" + offer.updateDate +
            "</updateDate><version>1.1</version><fileName>" + offer.fileName +
            "</fileName><fileDownloadLocation>" + location + "</fileDownloadLocation><description1>" +
            offer.description1 + "</description1><description2>" + offer.description2 +
            "</description2><description3>EMPTY</description3><fileSize>" +
            (offer.fileSizeText.empty() ? std::to_string(body.size()) : offer.fileSizeText) +
            "</fileSize><fileSha256>" + (offer.sha256Text.empty() ? Sha256Hex(body) : offer.sha256Text) +
            "</fileSha256><expires>" + offer.expires + "</expires></Ostrel-2014>";
    return "<?xml version=\"1.0\"?><kxVersions><applications><OtherApp><Product>x</Product></OtherApp>" + app +
           "</applications></kxVersions>";
  }

  // Publishes the versions file for this update body, signed; the body is
  // served under /files/ + the name as offered.
  void Publish(const TOfferedUpdate& offer, const std::string& body, TCannedAnswer bodyAnswer = {}) {
    xml = VersionsXml(offer, server.UrlStd("/files"), body);
    server.Set("/kxVersions.xml", {200, QByteArray::fromStdString(xml)});
    server.Set("/kxVersions.xml.sig", {200, QByteArray::fromStdString(SignVersionsFile(xml, keys.secretKey))});
    bodyAnswer.body = QByteArray::fromStdString(body);
    const std::size_t slash = offer.fileName.find_last_of("/\\");
    server.Set(QString::fromStdString("/files/" + (slash == std::string::npos ? offer.fileName
                                                                                 : offer.fileName.substr(slash + 1))),
               bodyAnswer);
  }

  std::string VersionsUrl() const { return server.UrlStd("/kxVersions.xml"); }

  TSigningKeys keys;
  TLoopbackHttpServer server;
  std::string xml;
};

// The update: a script that writes its arguments, one a line, to a marker
// file beside it and ends with the given code.
inline std::string UpdateScript(const std::string& marker, int exitCode) {
  return "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + marker + "'\nexit " +
         std::to_string(exitCode) + "\n";
}
