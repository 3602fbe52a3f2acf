// The developer's check of a web site for the updater, without windows:
//   updcheck --public-key HEX [--allow-loopback] URL DOWNLOAD_DIR
// reads the signed versions file at URL as the updater would for the title
// "Ostrel-2014" released 2015/03/06, prints the updater's status texts, and
// downloads an offered file into DOWNLOAD_DIR with its checks. It runs nothing.
#include <QCoreApplication>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/FileSys.h"
#include "updater/ServerCheck.h"
#include "updater/UpdateFetch.h"

int main(int argc, char** argv) {
  IgnoreFileSizeSignal();
  QCoreApplication app(argc, argv);
  std::string publicKey;
  TFetchPolicy policy;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--public-key" && i + 1 < argc)
      publicKey = argv[++i];
    else if (a == "--allow-loopback")
      policy.allowLoopbackHttp = true;
    else
      positional.push_back(a);
  }
  if (positional.size() != 2 || publicKey.empty()) {
    std::cerr << "usage: updcheck --public-key HEX [--allow-loopback] URL DOWNLOAD_DIR\n";
    return 2;
  }
  TUrlFetcher fetcher(policy);
  const TServerCheck check = getServerParams(fetcher, positional[0], "Ostrel-2014", publicKey);
  if (!check.params) {
    std::cout << check.message << "\n";
    if (!fetcher.lastError().isEmpty()) std::cerr << fetcher.lastError().toStdString() << "\n";
    return 1;
  }
  const TServerParams& p = *check.params;
  std::cout << "Newest Available Version: " << p.Product << " " << p.version << " " << p.updateDate << "\n";
  const TOffer offer = OfferFor(p, "2015/03/06");
  if (offer == TOffer::UpToDate) {
    std::cout << "You are up to date.\nThere is no update available.\n";
    return 0;
  }
  std::cout << (offer == TOffer::UpdateAvailable ? "An Update is Available.\n" : "You are up to date.\n");
  const std::string name = *PlainUpdateFileName(p.fileName);
  std::error_code ec;
  std::filesystem::create_directories(positional[1], ec);
  const std::string target = (std::filesystem::path(positional[1]) / name).string();
  std::cout << "Downloading\n";
  const TDownloadResult result = fetcher.DownloadToFile(QUrl(QString::fromStdString(p.fileDownloadLocation + name)),
                                                        target, *ParseFileSize(p.fileSize), p.fileSha256, {});
  if (result != TDownloadResult::Complete) {
    std::cout << "Error in file download\n";
    std::cerr << fetcher.lastError().toStdString() << "\n";
    return 1;
  }
  std::cout << "Downloading Complete\n" << target << "\n";
  return 0;
}
