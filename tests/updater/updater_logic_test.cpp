// The updater's logic below its windows: the command line, the versions
// file, the offer, the file name and the checks of signature and download.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "UpdateSite.h"
#include "support/TempDir.h"
#include "updater/UpdateVerify.h"
#include "updater/UpdaterParams.h"
#include "updater/VersionsFile.h"

TEST(UpdaterParamsTest, SixArgumentsWithFoldersEndingInSlash) {
  EXPECT_FALSE(getParams({"a", "b", "c", "d", "e"}, "/home/u"));
  const auto p = getParams({"Ostrel-2014", "2015/03/06", "1.0", "c:\\Downloads", "/opt/my prog", "https://x/v.xml",
                            "extra"},
                           "/home/u");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->appName, "Ostrel-2014");
  EXPECT_EQ(p->currentUpdateDate, "2015/03/06");
  EXPECT_EQ(p->downloadFolder, "/home/u/Downloads/");
  EXPECT_EQ(p->programFolder, "/opt/my prog/");
  EXPECT_EQ(p->serverXmlUrl, "https://x/v.xml");
  EXPECT_EQ(getParams({"A", "d", "v", "/tmp/dl/", "/p/", "u"}, "/h")->downloadFolder, "/tmp/dl/");
  EXPECT_EQ(MainProgramFile("/opt/my prog/", "Ostrel-2014"), "/opt/my prog/ostrel2014");
}

TEST(VersionsFileTest, ReadsTheApplicationsElementUnderTheFirstChild) {
  TOfferedUpdate offer;
  const std::string body = "payload";
  const std::string xml = TUpdateSite::VersionsXml(offer, "https://host/files", body);
  const TVersionsRead read = ReadVersionsFile(xml, "Ostrel-2014");
  ASSERT_TRUE(read.params);
  const TServerParams& p = *read.params;
  EXPECT_EQ(p.Product, "Dalvenor Ostrel 2014");
  EXPECT_EQ(p.updateDate, "2015/04/01");
  EXPECT_EQ(p.version, "1.1");
  EXPECT_EQ(p.fileName, "ostrel-update.sh");
  EXPECT_EQ(p.fileDownloadLocation, "https://host/files/");
  EXPECT_EQ(p.description, "Line one\r\n\r\n\r\n\r\n");  // "EMPTY" and the missing lines stand for nothing
  EXPECT_EQ(p.fileSize, "7");
  EXPECT_EQ(p.fileSha256, Sha256Hex(body));
  EXPECT_TRUE(verifyServerParams(p));

  // The element of another application, or none, leaves every value empty.
  const TVersionsRead other = ReadVersionsFile(xml, "Other-2014");
  ASSERT_TRUE(other.params);
  EXPECT_TRUE(other.params->Product.empty());
  EXPECT_FALSE(verifyServerParams(*other.params));
  offer.includeApplication = false;
  EXPECT_FALSE(verifyServerParams(*ReadVersionsFile(TUpdateSite::VersionsXml(offer, "h", body), "Ostrel-2014").params));

  const TVersionsRead broken = ReadVersionsFile("<a><b>", "Ostrel-2014");
  EXPECT_FALSE(broken.params);
  EXPECT_FALSE(broken.error.empty());
}

TEST(VersionsFileTest, RequiredValuesAndTheirForms) {
  TServerParams good{"P", "2015/04/01", "1.1", "u.sh", "https://h/f/", "", "12", std::string(64, 'a'), "2015/05/01"};
  ASSERT_TRUE(verifyServerParams(good));
  struct Case {
    const char* name;
    void (*change)(TServerParams&);
    bool valid;
  };
  const Case cases[] = {
      {"no product", [](TServerParams& p) { p.Product.clear(); }, false},
      {"no version", [](TServerParams& p) { p.version.clear(); }, false},
      {"no location", [](TServerParams& p) { p.fileDownloadLocation = "/"; }, false},
      {"date not a date", [](TServerParams& p) { p.updateDate = "2015/13/01"; }, false},
      {"date with dashes", [](TServerParams& p) { p.updateDate = "2015-04-01"; }, false},
      {"no expiry", [](TServerParams& p) { p.expires.clear(); }, false},
      {"expiry not a date", [](TServerParams& p) { p.expires = "2015/02/30"; }, false},
      {"no size", [](TServerParams& p) { p.fileSize.clear(); }, false},
      {"size not digits", [](TServerParams& p) { p.fileSize = "12k"; }, false},
      {"short sha", [](TServerParams& p) { p.fileSha256 = "abc"; }, false},
      {"sha not hex", [](TServerParams& p) { p.fileSha256 = std::string(64, 'g'); }, false},
      {"name only dots", [](TServerParams& p) { p.fileName = "a/.."; }, false},
      {"EMPTY needs no size or sha",
       [](TServerParams& p) {
         p.fileName = "EMPTY";
         p.fileSize.clear();
         p.fileSha256.clear();
       },
       true},
  };
  for (const Case& c : cases) {
    TServerParams p = good;
    c.change(p);
    EXPECT_EQ(verifyServerParams(p), c.valid) << c.name;
  }
}

TEST(VersionsFileTest, TheSignedFileIsBelievedUpToItsLastDay) {
  TServerParams p{"P", "2015/04/01", "1.1", "u.sh", "https://h/f/", "", "12", std::string(64, 'a'), "2015/05/01"};
  EXPECT_FALSE(VersionsFileExpired(p, "2015/04/30"));
  EXPECT_FALSE(VersionsFileExpired(p, "2015/05/01"));
  EXPECT_TRUE(VersionsFileExpired(p, "2015/05/02"));
  EXPECT_TRUE(VersionsFileExpired(p, "2016/01/01"));
  EXPECT_TRUE(IsSlashDate(TodaySlashDate()));
}

TEST(VersionsFileTest, OfferByDateAndFile) {
  struct Case {
    const char* offered;
    const char* fileName;
    TOffer offer;
  };
  const Case cases[] = {
      {"2015/04/01", "u.sh", TOffer::UpdateAvailable},
      {"2015/03/06", "u.sh", TOffer::DownloadAgain},
      {"2015/03/06", "EMPTY", TOffer::UpToDate},
      {"2015/01/01", "u.sh", TOffer::UpToDate},  // never back to an older release
      {"2015/04/01", "EMPTY", TOffer::UpToDate},
  };
  for (const Case& c : cases) {
    TServerParams p;
    p.updateDate = c.offered;
    p.fileName = c.fileName;
    EXPECT_EQ(OfferFor(p, "2015/03/06"), c.offer) << c.offered << " " << c.fileName;
  }
  EXPECT_TRUE(isUpdateAvailable("2015/03/07", "2015/03/06"));
  EXPECT_FALSE(isUpdateAvailable("2015/03/06", "2015/03/06"));
}

TEST(VersionsFileTest, FileNameReducedToAPlainName) {
  const std::pair<const char*, const char*> cases[] = {
      {"u.sh", "u.sh"}, {"../x", "x"}, {"/etc/passwd", "passwd"}, {"a\\b\\c.exe", "c.exe"},
      {"..", nullptr},  {".", nullptr}, {"dir/", nullptr},       {"", nullptr},
  };
  for (const auto& [given, plain] : cases) {
    const auto name = PlainUpdateFileName(given);
    if (plain)
      EXPECT_EQ(name.value_or("<refused>"), plain) << given;
    else
      EXPECT_FALSE(name) << given;
  }
}

TEST(UpdateVerifyTest, DetachedSignatureOverTheExactBytes) {
  const TSigningKeys keys = TestSigningKeys();
  const std::string xml = "<a><b/></a>";
  const std::string sig = SignVersionsFile(xml, keys.secretKey);
  EXPECT_TRUE(VersionsSignatureValid(xml, sig, keys.publicKeyHex));
  EXPECT_TRUE(VersionsSignatureValid(xml, "  " + sig + "\r\n", keys.publicKeyHex));
  EXPECT_FALSE(VersionsSignatureValid(xml + " ", sig, keys.publicKeyHex));              // stale
  EXPECT_FALSE(VersionsSignatureValid(xml, "", keys.publicKeyHex));                     // missing
  EXPECT_FALSE(VersionsSignatureValid(xml, sig.substr(0, 20), keys.publicKeyHex));      // cut
  EXPECT_FALSE(VersionsSignatureValid(xml, sig + sig, keys.publicKeyHex));              // two lines
  EXPECT_FALSE(VersionsSignatureValid(xml, sig, ""));                                   // no key built in
  const TSigningKeys other = *KeysFromSeedHex(std::string(64, '1'));
  EXPECT_FALSE(VersionsSignatureValid(xml, sig, other.publicKeyHex));
}

TEST(UpdateVerifyTest, SizeAndSha256OfAFile) {
  TempDir dir;
  WriteBytes(dir.File("f"), "abc");
  const std::string sha = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
  EXPECT_EQ(Sha256Hex("abc"), sha);
  EXPECT_TRUE(UpdateFileMatches(dir.File("f"), 3, sha));
  std::string upper = sha;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(UpdateFileMatches(dir.File("f"), 3, upper));
  EXPECT_FALSE(UpdateFileMatches(dir.File("f"), 4, sha));
  EXPECT_FALSE(UpdateFileMatches(dir.File("f"), 3, Sha256Hex("abd")));
  EXPECT_FALSE(UpdateFileMatches(dir.File("missing"), 3, sha));
}

// The copy that runs is made through one descriptor and hashed as it is
// copied, while another process keeps swapping the downloaded file: a copy
// is only ever the announced bytes, in a folder of the user's own.
TEST(PrivateCopyTest, OnlyTheAnnouncedBytesAreEverCopied) {
  TempDir downloads, base;
  const std::string good = "#!/bin/sh\necho good\n", evil = "#!/bin/sh\necho evil\n";
  const std::string download = downloads.File("u.sh");
  WriteBytes(download, good);
  std::atomic<bool> stop{false};
  std::thread swapper([&] {
    while (!stop) {
      WriteBytes(download + ".e", evil);
      std::rename((download + ".e").c_str(), download.c_str());
      WriteBytes(download + ".g", good);
      std::rename((download + ".g").c_str(), download.c_str());
    }
  });
  int copies = 0;
  for (int round = 0; round < 200; ++round) {
    std::unique_ptr<TPrivateCopy> copy = PrivateVerifiedCopy(download, good.size(), Sha256Hex(good), base.Path());
    if (!copy) continue;
    ++copies;
    EXPECT_EQ(ReadBytes(copy->file), good);
    struct stat info {};
    ASSERT_EQ(::lstat(copy->folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
  }
  stop = true;
  swapper.join();
  EXPECT_GT(copies, 0);
  EXPECT_TRUE(std::filesystem::is_empty(base.Path())) << "each copy's folder goes with it";

  // Refused: a link, a folder, the wrong size or bytes.
  std::filesystem::create_symlink(download, downloads.File("link.sh"));
  std::filesystem::create_directory(downloads.File("folder.sh"));
  EXPECT_FALSE(PrivateVerifiedCopy(downloads.File("link.sh"), good.size(), Sha256Hex(good), base.Path()));
  EXPECT_FALSE(PrivateVerifiedCopy(downloads.File("folder.sh"), 0, Sha256Hex(""), base.Path()));
  WriteBytes(download, good);
  EXPECT_FALSE(PrivateVerifiedCopy(download, good.size() - 1, Sha256Hex(good), base.Path()));
  EXPECT_FALSE(PrivateVerifiedCopy(download, good.size(), Sha256Hex(evil), base.Path()));
  EXPECT_TRUE(std::filesystem::is_empty(base.Path())) << "a refused copy leaves nothing";
}
