#include "core/Settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/Hooks.h"
#include "platform/FileSys.h"
#include "platform/TextFile.h"
#include "support/FakePrompter.h"
#include "support/ModelFixture.h"
#include "support/TempDir.h"

namespace {

class SettingsTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    savedDir_ = ProgramDir;
    ProgramDir = dir.Path();
  }
  void TearDown() override {
    ProgramDir = savedDir_;
    ModelTest::TearDown();
  }
  std::vector<std::string> RecentLines() const { return ReadTextLines(dir.File("Recent.txt")); }

  TempDir dir;

 private:
  std::string savedDir_;
};

std::tm At(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

TEST_F(SettingsTest, RecentLinesStandInFixedColumnsThatNeverCutButTheName) {
  EXPECT_EQ(RecentReturnLine("  Smith Family Trust ", "2015-03-06", "2:45:10 PM", "SMITH.T3", "/home/ann/Data"),
            "Smith Family Trust            "
            "2015-03-06 "
            "2:45:10 PM  "
            "SMITH.T3                                          "
            "/home/ann/Data");
  std::string longName = RecentReturnLine(std::string(40, 'N'), "2015-03-06", "12:45:10 PM", std::string(55, 'f'), "/d");
  EXPECT_EQ(longName, std::string(30, 'N') + "2015-03-06 12:45:10 PM " + std::string(55, 'f') + "/d");

  struct Case {
    std::tm when;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{At(2015, 3, 6, 0, 0, 0), "12:00:00 AM"},
                                         {At(2015, 3, 6, 9, 5, 7), "9:05:07 AM"},
                                         {At(2015, 3, 6, 12, 0, 5), "12:00:05 PM"},
                                         {At(2015, 3, 6, 14, 45, 10), "2:45:10 PM"},
                                         {At(2015, 3, 6, 23, 59, 59), "11:59:59 PM"}})
    EXPECT_EQ(RecentTimeText(c.when), c.text);
}

TEST_F(SettingsTest, SavingTheSameReturnAgainMovesItsOneLineToTheTop) {
  AddRecentEntry("Alpha Trust", "/data/a", "ALPHA.T3", At(2015, 3, 6, 9, 0, 0));
  AddRecentEntry("Beta Trust", "/data/a", "BETA.T3", At(2015, 3, 6, 10, 0, 0));
  AddRecentEntry("Alpha Trust", "/data/a", "ALPHA.T3", At(2015, 3, 7, 14, 30, 0));

  std::vector<std::string> lines = RecentLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], RecentReturnLine("Alpha Trust", "2015-03-07", "2:30:00 PM", "ALPHA.T3", "/data/a"));
  EXPECT_EQ(lines[1], RecentReturnLine("Beta Trust", "2015-03-06", "10:00:00 AM", "BETA.T3", "/data/a"));
}

TEST_F(SettingsTest, TheSameFileNameCountsAsTheSameReturn) {
  struct Case {
    const char* what;
    std::string second;
    std::size_t lines;
  };
  const std::vector<Case> cases = {
      {"same name in another folder", "ALPHA.T3", 1},
      {"first 20 characters agree", "ABCDEFGHIJKLMNOPQRSTother", 1},
      {"case differs", "alpha.t3", 2},
  };
  for (const Case& c : cases) {
    std::remove(dir.File("Recent.txt").c_str());
    std::string first = c.second.rfind("ABC", 0) == 0 ? "ABCDEFGHIJKLMNOPQRSTfirst" : "ALPHA.T3";
    AddRecentEntry("One", "/data/a", first, At(2015, 1, 1, 9, 0, 0));
    AddRecentEntry("Two", "/data/b", c.second, At(2015, 1, 1, 9, 1, 0));
    std::vector<std::string> lines = RecentLines();
    EXPECT_EQ(lines.size(), c.lines) << c.what;
    EXPECT_EQ(lines.front().substr(0, 3), "Two") << c.what;
  }
  EXPECT_EQ(FindRecentReturn("X", {}), -1);
}

TEST_F(SettingsTest, RecentKeepsThirtyTwoLinesDroppingTheOldest) {
  for (int i = 1; i <= 33; ++i)
    AddRecentEntry("Return " + std::to_string(i), "/d", "R" + std::to_string(i) + ".T3", At(2015, 1, 1, 9, 0, 0));
  std::vector<std::string> lines = RecentLines();
  ASSERT_EQ(lines.size(), 32u);
  EXPECT_EQ(lines.front().substr(0, 9), "Return 33");
  EXPECT_EQ(lines.back().substr(0, 8), "Return 2");
}

TEST_F(SettingsTest, ANameThatWouldSplitTheLineIsNotAdded) {
  AddRecentEntry("Alpha", "/d", "ALPHA.T3", At(2015, 1, 1, 9, 0, 0));
  const std::string before = ReadBytes(dir.File("Recent.txt"));
  AddRecentEntry("Beta", "/d\r\nEvil", "BETA.T3", At(2015, 1, 1, 9, 0, 0));
  AddRecentEntry("Gamma\n", "/d", "GAMMA.T3", At(2015, 1, 1, 9, 0, 0));
  AddRecentEntry("Delta", "/d", "DELTA\n.T3", At(2015, 1, 1, 9, 0, 0));
  EXPECT_EQ(ReadBytes(dir.File("Recent.txt")), before);
}

TEST_F(SettingsTest, AnOpenReturnIsListedUnderItsDisplayName) {
  int ret = OpenReturnSlot();
  AddRecentReturn(ret, "/data/x", "UNNAMED.T3");
  std::vector<std::string> lines = RecentLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(0, 30), "(Un-named)                    ");
  EXPECT_EQ(lines[0].substr(53, 10), "UNNAMED.T3");
  EXPECT_EQ(lines[0].substr(103), "/data/x");
}

TEST_F(SettingsTest, PrintTemplatesMapToTheirFilesAndAnythingElseIsEmpty) {
  struct Case {
    const char* chosen;
    const char* file;
  };
  for (const Case& c : std::vector<Case>{{"CRA", "RVCANSET.D"},
                                         {"Client", "CLINTSET.D"},
                                         {"Preparer", "PREPSET.D"},
                                         {"Other 1", "OTH1SET.D"},
                                         {"Other 2", "OTH2SET.D"},
                                         {"Other 3", "OTH3SET.D"},
                                         {"client", ""},
                                         {"", ""}}) {
    prompter.inputs.push_back(c.chosen);
    EXPECT_EQ(SelectPrintTemplate(), c.file) << c.chosen;
  }
  EXPECT_EQ(SelectPrintTemplate(), "");  // cancelled
  EXPECT_EQ(prompter.shown.back(), "Select Print Template");
}

TEST_F(SettingsTest, PrintSetCopiesFindsTheFormByItsBaseName) {
  const std::vector<std::string> names = {"T3", "T3SUPL", "T3SCH1"};
  const std::vector<std::string> copies = {"1", "2"};
  struct Case {
    const char* key;
    const char* copies;
  };
  for (const Case& c : std::vector<Case>{{"T3SUPL#2", "2"},
                                         {"T3", "1"},
                                         {"T3SUM", "0"},
                                         {"t3supl#1", "0"},
                                         {"T3SCH1", "0"}})  // listed without a copies line
    EXPECT_EQ(PrintSetCopies(c.key, names, copies), c.copies) << c.key;
}

TEST_F(SettingsTest, NextBackupFolderCountsUpOrStartsAtBackup01) {
  struct Case {
    const char* last;
    const char* next;
  };
  for (const Case& c : std::vector<Case>{{"/home/ann/BackupTax/Backup01", "/home/ann/BackupTax/Backup02"},
                                         {"/b/Backup07", "/b/Backup08"},
                                         {"/b/Backup09", "/b/Backup10"},
                                         {"/b/Backup99", "/b/Backup100"},
                                         {"/home/ann/Tax", "/home/ann/Backup01"},
                                         {"/b/Backup1", "/b/Backup01"},
                                         {"Tax", "/Backup01"},
                                         {"", "/Backup01"}})
    EXPECT_EQ(NextBackupDir(c.last), c.next) << c.last;
}

TEST_F(SettingsTest, FormPagesMoveToTheirSubfolderWhileTheMarkerIsThere) {
  EXPECT_EQ(FormFilesDir(), dir.Path());
  WriteBytes(dir.File("FORMDESIGN.DEV"), "");
  EXPECT_EQ(FormFilesDir(), dir.File("OstrelForms"));
}

}  // namespace
