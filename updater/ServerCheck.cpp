#include "updater/ServerCheck.h"

#include "updater/UpdateVerify.h"
#include "updater/UpdaterConfig.h"

TServerCheck getServerParams(TUrlFetcher& fetcher, const std::string& serverXmlUrl, const std::string& appName,
                             const std::string& publicKeyHex, const std::string& today) {
  const std::optional<QByteArray> xml = fetcher.FetchToMemory(QUrl(QString::fromStdString(serverXmlUrl)),
                                                              kMaxVersionsFileBytes);
  if (!xml) return {std::nullopt, "Unable to connect to the Internet"};
  const std::optional<QByteArray> signature =
      fetcher.FetchToMemory(QUrl(QString::fromStdString(serverXmlUrl + ".sig")), 4096);
  if (!signature || !VersionsSignatureValid(xml->toStdString(), signature->toStdString(), publicKeyHex))
    return {std::nullopt, kServerParamsNotFound};
  const TVersionsRead read = ReadVersionsFile(xml->toStdString(), appName);
  if (!read.params) return {std::nullopt, read.error};
  if (!verifyServerParams(*read.params)) return {std::nullopt, kServerParamsNotFound};
  if (VersionsFileExpired(*read.params, today)) return {std::nullopt, kVersionsFileExpired};
  return {read.params, {}};
}
