// The save-as decisions without a window: what a return is offered, which
// entries are refused (and that nothing is written then), the STATUS stamp and
// the save.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/DatesAndIds.h"
#include "core/SaveAs.h"
#include "core/ReturnFixture.h"

namespace {

namespace fs = std::filesystem;

class SaveAsDecisions : public ReturnFixture {
 protected:
  void SetUp() override {
    ReturnFixture::SetUp();
    ret = NewReturn();
    Put(ret, "T3", 1, "Smith Family Trust");
    Put(ret, "T3", 2, "12345678");
    Put(ret, "T3", 17, "2014-12-31");
    RetData(ret)->Modified = true;
  }
  SaveAsEntries Entries(const std::string& file, const std::string& folder) const {
    return {file, folder, 5, "Call in May"};
  }
  std::string Status(int element) const { return Get(ret, "STATUS", element); }

  int ret = 0;
};

TEST_F(SaveAsDecisions, TheOfferComesFromTheReturnsIdentityOrItsLastSave) {
  const struct {
    std::string name, account, yearEnd, saved, proposal;
  } cases[] = {
      {"Smith Family Trust", "12345678", "2014-12-31", "", "12345678.14"},
      {"Smith Family Trust", "T1234567890", "2015-06-30", "", "T1234567.15"},
      {"Smith Family Trust", "", "2014-12-31", "", "SmithFa.14"},  // the name's first 8, blanks then removed
      {"", "", "2014-12-31", "", ""},
      {"Smith Family Trust", "12345678", "2014-12-31", "smith-2014.t14", "smith-2014.t14"},
  };
  for (const auto& c : cases) {
    Put(ret, "T3", 1, c.name);
    Put(ret, "T3", 2, c.account);
    Put(ret, "T3", 17, c.yearEnd);
    RetData(ret)->FileName = c.saved;
    EXPECT_EQ(ProposedFileName(ret), c.proposal) << c.name << "/" << c.account;
  }

  OptionValues.Dir_Cur = data.Path();
  EXPECT_EQ(ProposedFolder(ret), data.Path());
  RetData(ret)->DataDir = "/srv/returns";
  EXPECT_EQ(ProposedFolder(ret), "/srv/returns");
}

TEST_F(SaveAsDecisions, StatusCodesAndTheirButtons) {
  const struct {
    std::string code;
    int index;
  } codes[] = {{"00", 0}, {"05", 5}, {"07", 7}, {"08", 0}, {"5", 0}, {"", 0}, {"-1", 0}, {"ab", 0}};
  for (const auto& c : codes) EXPECT_EQ(StatusIndex(c.code), c.index) << c.code;
  EXPECT_EQ(StatusCode(0), "00");
  EXPECT_EQ(StatusCode(7), "07");
  EXPECT_EQ(StatusCode(8), "00");
  EXPECT_EQ(StatusCode(-1), "00");
}

TEST_F(SaveAsDecisions, RefusalsAreShownAndWriteNothing) {
  const std::string fifty(50, 'a');
  const std::string file = data.File("somefile");
  WriteBytes(file, "x");
  const struct {
    std::string name, folder;
    bool locked;
    SaveAsResult result;
    std::string message;
  } cases[] = {
      {"smith.t14", data.Path(), true, SaveAsResult::Refused,
       "Return is locked and cannot be saved. Unlock it or Close it"},
      {"", data.Path(), false, SaveAsResult::FileNameRefused, "You must specify a File Name"},
      {"   ", data.Path(), false, SaveAsResult::FileNameRefused, "You must specify a File Name"},
      {fifty + "b", data.Path(), false, SaveAsResult::FileNameRefused, "File Name cannot exceed 50 characters"},
      {"../smith.t14", data.Path(), false, SaveAsResult::FileNameRefused,
       "File Name cannot contain \"/\" or \"\\\" and cannot be \".\" or \"..\""},
      {"..\\smith.t14", data.Path(), false, SaveAsResult::FileNameRefused,
       "File Name cannot contain \"/\" or \"\\\" and cannot be \".\" or \"..\""},
      {"/tmp/smith.t14", data.Path(), false, SaveAsResult::FileNameRefused,
       "File Name cannot contain \"/\" or \"\\\" and cannot be \".\" or \"..\""},
      {"smith.t14", "", false, SaveAsResult::FolderRefused, "Directory does not exist"},
      {"smith.t14", "   ", false, SaveAsResult::FolderRefused, "Directory does not exist"},
      // A mistyped folder is refused, not made into a data folder.
      {"smith.t14", data.File("retruns"), false, SaveAsResult::FolderRefused, "Directory does not exist"},
      {"smith.t14", data.File("retruns/2014"), false, SaveAsResult::FolderRefused, "Directory does not exist"},
      {"smith.t14", file, false, SaveAsResult::FolderRefused, "Directory does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + " in " + c.folder);
    prompter.shown.clear();
    RetData(ret)->Locked = c.locked;
    EXPECT_EQ(SaveReturnAs(ret, {c.name, c.folder, 3, "notes"}), c.result);
    EXPECT_EQ(prompter.shown, std::vector<std::string>{c.message});
  }
  EXPECT_FALSE(fs::exists(data.File("retruns")));
  EXPECT_EQ(Status(4), "") << "the STATUS form is not stamped";
  EXPECT_EQ(RowCount(data.Path()), 0u);
  EXPECT_TRUE(RetData(ret)->Modified);
  EXPECT_EQ(RetData(ret)->FileName, "");
}

TEST_F(SaveAsDecisions, SaveStampsTheStatusWritesFileAndRowAndKeepsWhereItWent) {
  const std::string fifty(50, 'a');  // the widest name there is
  ASSERT_EQ(SaveReturnAs(ret, Entries(fifty, data.Path())), SaveAsResult::Saved);
  EXPECT_TRUE(prompter.shown.empty()) << prompter.shown.front();
  EXPECT_TRUE(FileExists(data.File(fifty)));
  EXPECT_EQ(RowCount(data.Path()), 1u);
  EXPECT_EQ(Status(4), "05");
  EXPECT_EQ(Status(11), "ANNA");
  EXPECT_EQ(Status(12), TodayText());
  EXPECT_EQ(Status(13).size(), 8u);
  EXPECT_EQ(Status(14), "Call in May");
  const ARetData* record = RetData(ret);
  EXPECT_EQ(record->DataDir, data.Path());
  EXPECT_EQ(record->FileName, fifty);
  EXPECT_EQ(record->StatusCode, "05");
  EXPECT_EQ(record->Notes, "Call in May");
  EXPECT_FALSE(record->Modified);
  EXPECT_EQ(ProposedFileName(ret), fifty);
}

TEST_F(SaveAsDecisions, AnExistingFolderWithoutAClientTableGetsOne) {
  const std::string folder = data.File("returns 2014");
  fs::create_directory(folder);
  ASSERT_EQ(SaveReturnAs(ret, Entries("smith.t14", folder)), SaveAsResult::Saved);
  EXPECT_TRUE(FindFileNoCase(folder, "CLIENTS.DBF"));
  EXPECT_TRUE(FileExists(JoinPath(folder, "smith.t14")));
  EXPECT_EQ(RowCount(folder), 1u);
}

TEST_F(SaveAsDecisions, DecliningToOverwriteKeepsTheStampInMemoryOnly) {
  WriteBytes(data.File("smith.t14"), "older\r\n");
  prompter.answers = {PromptAnswer::No};
  EXPECT_EQ(SaveReturnAs(ret, Entries("smith.t14", data.Path())), SaveAsResult::NotSaved);
  EXPECT_EQ(prompter.shown,
            (std::vector<std::string>{"File exists. Override?", "Return was not saved... Press any key"}));
  EXPECT_EQ(ReadBytes(data.File("smith.t14")), "older\r\n");
  EXPECT_EQ(Status(4), "05");
  EXPECT_TRUE(RetData(ret)->Modified);
  EXPECT_EQ(RetData(ret)->FileName, "");
  EXPECT_EQ(RetData(ret)->DataDir, "");
}

}  // namespace
