#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/FileServices.h"
#include "core/ReturnFixture.h"
#include "platform/TextFile.h"

namespace {

namespace fs = std::filesystem;

class ClientTableTest : public ReturnFixture {
 protected:
  // A new return, filled as the tests' returns are.
  int FilledReturn(const std::string& name = "Smith Family Trust") {
    int ret = NewReturn();
    Put(ret, "T3", 1, name);
    Put(ret, "STATUS", 6, "2014-11-02");
    Put(ret, "STATUS", 12, "2015-03-01");
    return ret;
  }
  // A return saved as the file in the data folder and closed again, so no
  // open return of this copy has it.
  void SavedReturn(const std::string& file, const std::string& name = "Smith Family Trust") {
    int ret = FilledReturn(name);
    EXPECT_EQ(SaveReturnFile(ret, data.Path(), file, true, false), 0);
    ReleaseReturnSlot(ret);
  }
};

TEST_F(ClientTableTest, TheRowHoldsTheReturnsColumns) {
  LoginId = "CAROL";
  int ret = NewReturn();
  const std::vector<std::pair<int, std::string>> t3 = {
      {1, "Smith Family Trust"}, {2, "T12345678"}, {3, "Jane Smith"}, {4, "12 Main St"}, {5, "416"},
      {6, "555-1234"},           {7, "Toronto"},   {8, "M5V 1A1"},    {9, "ONTARIO"},    {17, "2014-12-31"}};
  for (const auto& [element, value] : t3) Put(ret, "T3", element, value);
  const std::vector<std::pair<int, std::string>> status = {
      {4, "03"}, {5, "ANNA"}, {6, "2014-11-02"}, {7, "10:11:12"}, {8, "BOB"}, {9, "2015-01-05"},
      {10, "09:00:00"}, {12, "2015-03-01"}, {13, "12:00:00"}, {14, "Call in May"}};
  for (const auto& [element, value] : status) Put(ret, "STATUS", element, value);
  Put(ret, "INVOICE", 209, "2015-03-02");
  Put(ret, "INVOICE", 210, "INV-7");
  Put(ret, "INVOICE", 222, "350.50");
  Put(ret, "INVOICE", 224, "X");
  ASSERT_EQ(UpdateClientRecord(ret, data.Path(), "smith.t14"), 0);

  DbfTable table = DbfTable::Open(data.Path(), "CLIENTS.DBF");
  ASSERT_TRUE(FindRow(table, "smith.t14"));
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"File_Name", "SMITH.T14"}, {"Corp_Name", "Smith Family Trust"}, {"Year_end", "2014-12-31"},
      {"Due_Date", "12-31-2014"}, {"Contact", "Jane Smith"}, {"Account", "T12345678"},
      {"Pay_InvNo", "INV-7"}, {"Pay_Type", "Cheque"}, {"Pay_Dt", "2015-03-02"},
      {"Inv_Amount", "350.50"}, {"Pay_Amount", "350.50"}, {"Street", "12 Main St"}, {"City", "Toronto"},
      {"Province", "ON"}, {"Postal", "M5V 1A1"}, {"Area", "416"}, {"Phone", "555-1234"},
      {"Created_by", "ANNA"}, {"Created_tm", "10:11:12"}, {"Printed_by", "BOB"}, {"Printed_tm", "09:00:00"},
      {"PRP_Status", "03"}, {"Updated_by", "CAROL"}, {"Updated_tm", "12:00:00"}, {"Notes", "Call in May"}};
  for (const auto& [column, value] : expected) EXPECT_EQ(table.GetString(column), value) << column;
  EXPECT_EQ(table.GetDate("Created_dt"), "2014-11-02");
  EXPECT_EQ(table.GetDate("Printed_dt"), "2015-01-05");
  EXPECT_EQ(table.GetDate("Updated_dt"), "2015-03-01");
}

TEST_F(ClientTableTest, PaymentTypeAndAmountFollowTheTickedBox) {
  struct Case {
    std::string cash, cheque, visa, type;
    double paid;
  };
  const std::vector<Case> cases = {{"X", "X", "", "Cash", 350.5},
                                   {"", "X", "X", "Cheque", 350.5},
                                   {"", "", "X", "Visa", 350.5},
                                   {"", "", "", "", 0}};
  int ret = NewReturn();
  Put(ret, "INVOICE", 222, "350.50");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Put(ret, "INVOICE", 223, c.cash);
    Put(ret, "INVOICE", 224, c.cheque);
    Put(ret, "INVOICE", 225, c.visa);
    UpdateClientRecord(ret, data.Path(), "pay.t14");
    DbfTable table = DbfTable::Open(data.Path(), "CLIENTS.DBF");
    ASSERT_TRUE(FindRow(table, "PAY.T14"));
    EXPECT_EQ(table.GetString("Pay_Type"), c.type);
    EXPECT_EQ(table.GetDouble("Inv_Amount"), 350.5);
    EXPECT_EQ(table.GetDouble("Pay_Amount"), c.paid);
  }
  EXPECT_EQ(RowCount(data.Path()), 1u);
}

TEST_F(ClientTableTest, OneRowPerFileFoundAndDeletedWhateverTheCase) {
  int ret = FilledReturn();
  ASSERT_EQ(SaveReturnFile(ret, data.Path(), "abc.t14", true, false), 0);
  ASSERT_EQ(SaveReturnFile(ret, data.Path(), "abc.t14", true, false), 0);
  EXPECT_EQ(RowCount(data.Path()), 1u);
  ASSERT_EQ(SaveReturnFile(ret, data.Path(), "other.t14", true, false), 0);
  EXPECT_EQ(RowCount(data.Path()), 2u);

  DbfTable table = DbfTable::Open(data.Path(), "CLIENTS.DBF");
  for (const char* spelling : {"abc.t14", "ABC.T14", "Abc.T14"}) EXPECT_TRUE(FindRow(table, spelling)) << spelling;
  EXPECT_EQ(table.GetString("File_Name"), "ABC.T14");

  EXPECT_TRUE(DeleteReturn(data.Path(), "Abc.T14"));
  EXPECT_FALSE(FileExists(data.File("abc.t14")));
  EXPECT_TRUE(FileExists(data.File("other.t14")));
  table = DbfTable::Open(data.Path(), "CLIENTS.DBF");
  EXPECT_FALSE(FindRow(table, "ABC.T14"));
  EXPECT_TRUE(FindRow(table, "OTHER.T14"));
  EXPECT_FALSE(DeleteReturn(data.Path(), "abc.t14"));
}

TEST_F(ClientTableTest, FiftyCharacterNamesKeepTheirOwnRows) {
  const std::string first = std::string(49, 'a') + "1";
  const std::string second = std::string(49, 'a') + "2";
  SavedReturn(first, "First Trust");
  SavedReturn(second, "Second Trust");
  EXPECT_EQ(RowCount(data.Path()), 2u);

  EXPECT_TRUE(DeleteReturn(data.Path(), second));
  EXPECT_TRUE(FileExists(data.File(first)));
  DbfTable table = DbfTable::Open(data.Path(), "CLIENTS.DBF");
  ASSERT_TRUE(FindRow(table, first));
  EXPECT_EQ(table.GetString("Corp_Name"), "First Trust");
  EXPECT_EQ(RowCount(data.Path()), 1u);
}

TEST_F(ClientTableTest, AKeyColumnTooNarrowForTheNameIsRefused) {
  // A table of an older layout whose File_Name holds 12 characters.
  TempDir old;
  std::vector<DbfField> fields = ClientTableFields();
  fields[0].length = 12;
  DbfTable::Create(old.Path(), "CLIENTS.DBF", fields).CreateTag("FILE_NAME", "UPPER(FILE_NAME)");
  int ret = NewReturn();
  Put(ret, "T3", 1, "Trust");
  EXPECT_EQ(SaveReturnFile(ret, old.Path(), "short.t14", true, false), 0);
  const std::string tableBefore = ReadBytes(old.File("CLIENTS.DBF"));
  EXPECT_THROW(SaveReturnFile(ret, old.Path(), "longer-name1.t14", true, false), DbfError);
  EXPECT_FALSE(FileExists(old.File("longer-name1.t14")));
  EXPECT_EQ(ReadBytes(old.File("CLIENTS.DBF")), tableBefore);
}

TEST_F(ClientTableTest, DatesTheColumnsCannotTake) {
  int ret = NewReturn();
  Put(ret, "T3", 1, "Trust");
  Put(ret, "STATUS", 6, "02/11/2014");
  Put(ret, "STATUS", 9, "2015-01-05");
  Put(ret, "STATUS", 12, "2015-03-01");
  ASSERT_EQ(UpdateClientRecord(ret, data.Path(), "dates.t14"), 0);
  EXPECT_EQ(prompter.shown, std::vector<std::string>{"Date must be yyyy-mm-dd\nor revise dates in Forms|Status"});
  DbfTable table = DbfTable::Open(data.Path(), "CLIENTS.DBF");
  ASSERT_TRUE(FindRow(table, "DATES.T14"));
  EXPECT_EQ(table.GetDate("Created_dt"), "");
  EXPECT_EQ(table.GetDate("Printed_dt"), "");  // the rest of the guarded step is skipped
  EXPECT_EQ(table.GetDate("Updated_dt"), "2015-03-01");
  EXPECT_EQ(table.GetString("Corp_Name"), "Trust");

  // The update date is set once more outside the guard: that failure ends the write.
  const std::string tableBefore = ReadBytes(data.File("Clients.DBF"));
  Put(ret, "STATUS", 12, "March 1");
  EXPECT_THROW(UpdateClientRecord(ret, data.Path(), "dates.t14"), DbfError);
  EXPECT_EQ(ReadBytes(data.File("Clients.DBF")), tableBefore);
}

TEST_F(ClientTableTest, TheTemplateIsWrittenWhenMissingAndCopiedWithItsTags) {
  TempDir target;
  ASSERT_TRUE(FileExists(program.File("Clients.DBF")));  // written by the fixture's first copy
  fs::remove(program.File("Clients.DBF"));
  fs::remove(program.File("Clients.TGS"));
  const std::string deeper = target.Path() + "/a/b";
  EXPECT_TRUE(CopyClientTable(ProgramDir, deeper));
  EXPECT_TRUE(FileExists(program.File("Clients.DBF")));
  DbfTable table = DbfTable::Open(deeper, "CLIENTS.DBF");
  EXPECT_EQ(table.LiveCount(), 0u);
  ASSERT_EQ(table.Tags().size(), 1u);
  EXPECT_EQ(table.Tags()[0].name, "FILE_NAME");
  EXPECT_EQ(table.Fields()[static_cast<std::size_t>(table.FieldIndex("File_Name"))].length, 50);

  EXPECT_FALSE(CopyClientTable(deeper, deeper + "/."));  // onto itself
  EXPECT_FALSE(CopyClientTable(target.Path(), deeper));  // no table to copy
  EXPECT_EQ(DbfTable::Open(deeper, "CLIENTS.DBF").LiveCount(), 0u);
}

TEST_F(ClientTableTest, ALostTagFileIsRebuiltOnTheNextWrite) {
  SavedReturn("one.t14");
  fs::remove(data.File("Clients.TGS"));
  SavedReturn("two.t14");
  DbfTable table = DbfTable::Open(data.Path(), "CLIENTS.DBF");
  EXPECT_TRUE(FindRow(table, "ONE.T14"));
  EXPECT_TRUE(FindRow(table, "TWO.T14"));
}

TEST_F(ClientTableTest, MovingTakesTheFileAndRowToTheOtherFolder) {
  SavedReturn("move.t14");
  SavedReturn("stay.t14");
  const std::string bytes = ReadBytes(data.File("move.t14"));
  TempDir other;
  const std::string target = other.Path() + "/2014";
  CurrentRetNo = 2;
  int openBefore = OpenReturnCount;

  EXPECT_TRUE(CopyReturnToDir("M", data.Path(), target, "move.t14"));
  EXPECT_EQ(CurrentRetNo, 2);
  EXPECT_EQ(OpenReturnCount, openBefore);
  EXPECT_EQ(ReadBytes(target + "/move.t14"), bytes);
  DbfTable moved = DbfTable::Open(target, "CLIENTS.DBF");
  ASSERT_TRUE(FindRow(moved, "MOVE.T14"));
  EXPECT_EQ(moved.GetString("Corp_Name"), "Smith Family Trust");
  EXPECT_FALSE(FileExists(data.File("move.t14")));
  DbfTable source = DbfTable::Open(data.Path(), "CLIENTS.DBF");
  EXPECT_FALSE(FindRow(source, "MOVE.T14"));
  EXPECT_TRUE(FindRow(source, "STAY.T14"));
  EXPECT_NE(ReadBytes(program.File("Recent.txt")).find("move.t14"), std::string::npos);

  // A copy keeps the source.
  EXPECT_TRUE(CopyReturnToDir("C", data.Path(), target, "stay.t14"));
  EXPECT_TRUE(FileExists(data.File("stay.t14")));
  EXPECT_EQ(RowCount(data.Path()), 1u);
  EXPECT_EQ(RowCount(target), 2u);
}

TEST_F(ClientTableTest, CopyOrMoveOntoItselfIsRefusedAndTheFileStays) {
  SavedReturn("same.t14");
  const std::string bytes = ReadBytes(data.File("same.t14"));
  for (const std::string mode : {"C", "M"}) {
    for (const std::string& target : {data.Path(), data.Path() + "/", data.Path() + "/./"}) {
      SCOPED_TRACE(mode + " " + target);
      prompter.shown.clear();
      EXPECT_FALSE(CopyReturnToDir(mode, data.Path(), target, "same.t14"));
      EXPECT_EQ(ReadBytes(data.File("same.t14")), bytes);
      ASSERT_EQ(prompter.shown.size(), 1u);
      EXPECT_NE(prompter.shown[0].find("onto itself"), std::string::npos);
    }
  }
  EXPECT_EQ(RowCount(data.Path()), 1u);
}

TEST_F(ClientTableTest, CopyingWithTenReturnsOpenWritesNothing) {
  SavedReturn("full.t14");
  while (OpenReturnCount < kMaxReturns) NewReturn();
  TempDir target;
  EXPECT_FALSE(CopyReturnToDir("C", data.Path(), target.Path(), "full.t14"));
  EXPECT_FALSE(FileExists(target.File("full.t14")));
  EXPECT_FALSE(FindFileNoCase(target.Path(), "CLIENTS.DBF"));
  EXPECT_EQ(RowCount(data.Path()), 1u);
}

TEST_F(ClientTableTest, ARelativeOrMissingDestinationIsRefused) {
  SavedReturn("rel.t14");
  for (const std::string& folder : {std::string("Data"), std::string("./Data"), std::string("A:\\Data"),
                                    std::string("")}) {
    SCOPED_TRACE(folder);
    prompter.shown.clear();
    EXPECT_FALSE(CopyReturnToDir("M", data.Path(), folder, "rel.t14"));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].find("full folder path"), std::string::npos);
  }
  EXPECT_TRUE(FileExists(data.File("rel.t14")));
  prompter.shown.clear();
  EXPECT_FALSE(CopyReturnToDir("C", data.Path(), data.Path() + "/other", "none.t14"));
  EXPECT_EQ(prompter.shown, (std::vector<std::string>{OpenErrorText(-1, data.Path(), "none.t14")}));
  EXPECT_FALSE(fs::exists(data.Path() + "/other"));
}

// Failures part-way: the destination keeps what it had, the source stays,
// and the copy says it failed.
TEST_F(ClientTableTest, AFailurePartWayLeavesNothingHalfWritten) {
  SavedReturn("gone.t14");
  SavedReturn("kept.t14");
  TempDir target;
  ASSERT_TRUE(CopyClientTable(ProgramDir, target.Path()));

  // The source file is deleted while the copy runs (after it was read).
  CalcHooks.RecalcReturn = [this](int) { fs::remove(data.File("gone.t14")); };
  for (const std::string mode : {"C", "M"}) {
    SCOPED_TRACE(mode);
    SavedReturn("gone.t14");
    prompter.shown.clear();
    EXPECT_FALSE(CopyReturnToDir(mode, data.Path(), target.Path(), "gone.t14"));
    EXPECT_FALSE(prompter.shown.empty());
    EXPECT_FALSE(FileExists(target.File("gone.t14")));
    EXPECT_EQ(RowCount(target.Path()), 0u);
  }
  CalcHooks.RecalcReturn = nullptr;

  // The row cannot be written (the disk fills up as the table grows): the
  // copied file goes again, an older copy of it comes back.
  WriteBytes(target.File("kept.t14"), "the older copy");
  const std::string kept = ReadBytes(data.File("kept.t14"));
  auto table = FindFileNoCase(target.Path(), "CLIENTS.DBF");
  ASSERT_TRUE(table);
  const auto limit = static_cast<rlim_t>(fs::file_size(*table) + 8);
  ASSERT_GT(limit, kept.size()) << "the file itself must fit";
  for (const std::string mode : {"C", "M"}) {
    SCOPED_TRACE(mode);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit small{limit, limit};
      setrlimit(RLIMIT_FSIZE, &small);
      _exit(CopyReturnToDir(mode, data.Path(), target.Path(), "kept.t14") ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a full disk was taken for a copy";
    EXPECT_EQ(ReadBytes(target.File("kept.t14")), "the older copy");
    EXPECT_EQ(RowCount(target.Path()), 0u);
    EXPECT_EQ(ReadBytes(data.File("kept.t14")), kept);
    DbfTable source = DbfTable::Open(data.Path(), "CLIENTS.DBF");
    EXPECT_TRUE(FindRow(source, "KEPT.T14"));
  }
}

TEST_F(ClientTableTest, AShortWriteFailsTheCopy) {
  int ret = NewReturn();
  for (int element = 1; element <= 400; ++element) Put(ret, "T3", element, "a value long enough " + std::to_string(element));
  ASSERT_EQ(SaveReturnFile(ret, data.Path(), "big.t14", true, false), 0);
  ASSERT_GT(ReadBytes(data.File("big.t14")).size(), 8192u);
  TempDir target;

  // The file-size limit makes a write stop short; the child reports what the copy said.
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    bool copied = CopyReturnToDir("C", data.Path(), target.Path(), "big.t14");
    _exit(copied ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a short write was taken for a copy";
  EXPECT_FALSE(FileExists(target.File("big.t14")));
}

TEST_F(ClientTableTest, NamesThatAreNoPlainFileNamesAreRefused) {
  SavedReturn("keep.t14");
  TempDir other;
  for (const std::string& bad : {std::string("../keep.t14"), std::string("x/keep.t14"), std::string("/etc/passwd")}) {
    SCOPED_TRACE(bad);
    prompter.shown.clear();
    EXPECT_FALSE(DeleteReturn(data.Path(), bad));
    EXPECT_FALSE(CopyReturnToDir("M", data.Path(), other.Path(), bad));
    EXPECT_EQ(prompter.shown.size(), 2u);
    EXPECT_THROW(UpdateClientRecord(1, data.Path(), bad), DbfError);
  }
  EXPECT_TRUE(FileExists(data.File("keep.t14")));
  EXPECT_EQ(RowCount(data.Path()), 1u);
}

TEST_F(ClientTableTest, CheckDataFolderSaysWhyAFolderCannotBeUsed) {
  TempDir empty;
  struct Case {
    std::string folder;
    bool usable;
    std::string message;
  };
  const std::vector<Case> cases = {
      {ProgramDir, false, "You cannot use the Program Directory as Data Directory"},  // even with a table
      {data.Path(), true, ""},
      {empty.Path(), false, empty.Path() + "\nDirectry does not contain a Client Data Base"},
      {empty.Path() + "/none", false, empty.Path() + "/none\ndoes not exist"}};
  ASSERT_TRUE(FileExists(program.File("Clients.DBF")));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    prompter.shown.clear();
    EXPECT_EQ(CheckDataFolder(c.folder), c.usable);
    EXPECT_EQ(prompter.shown, c.usable ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
}

TEST_F(ClientTableTest, CreatingADataFolder) {
  TempDir parent;
  const std::string fresh = parent.Path() + "/TaxData/2014";
  struct Case {
    std::string typed;  // empty: the box is cancelled
    std::string result;
    std::string message;
  };
  const std::vector<Case> cases = {
      {fresh, fresh, "Directory successfully created"},
      {fresh, "", "Directory already exists!"},
      {"TaxData", "", "You must use a sub-directory i.e. /home/user/TaxData"},
      {"/", "", "You must use a sub-directory i.e. /home/user/TaxData"},
      {"", "", ""},  // cancelled: nothing made, nothing said
      {DefaultDataFolder(), DefaultDataFolder(), "Directory successfully created"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    prompter.shown.clear();
    if (!c.typed.empty()) prompter.inputs = {c.typed};
    EXPECT_EQ(AskCreateDataDir(), c.result);
    std::vector<std::string> told = {"Enter Full path"};
    if (!c.message.empty()) told.push_back(c.message);
    EXPECT_EQ(prompter.shown, told);
    if (c.typed.empty()) {
      EXPECT_FALSE(std::filesystem::exists(DefaultDataFolder()));
    }
  }
  EXPECT_TRUE(CheckDataFolder(fresh));
  EXPECT_EQ(CreateDataDir(ProgramDir, fresh), -1);
  EXPECT_FALSE(std::filesystem::exists(ProgramDir + "/Data")) << "nothing is made in the program folder";
}

TEST_F(ClientTableTest, TheDefaultDataFolderIsCreatedOnceInTheUsersDataFolderAndRecorded) {
  const std::string folder = std::string(std::getenv("XDG_DATA_HOME")) + "/ostrel2014/Data";
  ASSERT_EQ(DefaultDataFolder(), folder);
  EnsureDefaultDataDir();
  EXPECT_EQ(prompter.shown, std::vector<std::string>{"A default Data Directory has been created: " + folder +
                                                     "\nYou can change it via Configure | General options"});
  EXPECT_TRUE(CheckDataFolder(folder));
  auto options = ReadTextLines(OptionsFilePath());
  EXPECT_EQ(GetOption("Dir_Cur", options), folder);
  EXPECT_EQ(GetOption("Dir_Deflt", options), folder);
  prompter.shown.clear();
  EnsureDefaultDataDir();
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_FALSE(std::filesystem::exists(ProgramDir + "/Data"));
}

TEST(UserDataFolder, IsTheXdgDataFolderElseTheHomeOnesAndNeverRelative) {
  const std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  struct Case {
    const char* xdg;   // null: unset
    const char* home;  // null: unset
    const char* folder;  // null: refused
  } cases[] = {
      {"/srv/me/data", "/home/me", "/srv/me/data/ostrel2014"},
      {nullptr, "/home/me", "/home/me/.local/share/ostrel2014"},
      {"relative/data", "/home/me", "/home/me/.local/share/ostrel2014"},
      {"", "/home/me", "/home/me/.local/share/ostrel2014"},
      {nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1);
    else unsetenv("XDG_DATA_HOME");
    if (c.home) setenv("HOME", c.home, 1);
    else unsetenv("HOME");
    if (c.folder) {
      EXPECT_EQ(UserDataFolder(), c.folder);
    } else {
      EXPECT_THROW(UserDataFolder(), FileError);
    }
  }
  setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  setenv("HOME", savedHome.c_str(), 1);
}

// --- several preparers, one data folder ----------------------------------------

// Client-table keys of the live rows, sorted.
std::vector<std::string> RowKeys(const std::string& folder) {
  DbfTable table = DbfTable::Open(folder, "CLIENTS.DBF");
  std::vector<std::string> keys;
  for (bool more = table.First(); more; more = table.Next()) keys.push_back(table.GetString("File_Name"));
  std::sort(keys.begin(), keys.end());
  return keys;
}

TEST_F(ClientTableTest, TwentyPreparersSavingAtOnceKeepTwentyRows) {
  SavedReturn("r00.t14");
  int ret = NewReturn();
  Put(ret, "T3", 1, "Trust saved twenty times");
  constexpr int kSavers = 20;
  // Each saver is a process of its own, started together on a signal, as
  // twenty preparers' programs on one shared data folder would be.
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  std::vector<pid_t> savers;
  for (int n = 1; n <= kSavers; ++n) {
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      ::close(go[1]);
      char byte = 0;
      ::read(go[0], &byte, 1);
      char name[16];
      std::snprintf(name, sizeof name, "r%02d.t14", n);
      int code = 3;
      try {
        code = SaveReturnFile(ret, data.Path(), name, true, false) == 0 ? 0 : 1;
      } catch (...) {
        code = 2;
      }
      _exit(code);
    }
    savers.push_back(child);
  }
  ::close(go[0]);
  ::close(go[1]);  // every saver starts now
  for (pid_t child : savers) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed: " << status;
  }
  std::vector<std::string> expected;
  for (int n = 0; n <= kSavers; ++n) {
    char name[16], key[16];
    std::snprintf(name, sizeof name, "r%02d.t14", n);
    std::snprintf(key, sizeof key, "R%02d.T14", n);
    expected.push_back(key);
    EXPECT_TRUE(FileExists(data.File(name))) << name;
  }
  EXPECT_EQ(RowKeys(data.Path()), expected);

  // Saving them again changes their rows where they are.
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(SaveReturnFile(ret, data.Path(), "r0" + std::to_string(n) + ".t14", true, false), 0);
  EXPECT_EQ(RowKeys(data.Path()), expected);
  EXPECT_EQ(DbfTable::Open(data.Path(), "CLIENTS.DBF").PhysicalCount(), expected.size());
}

TEST_F(ClientTableTest, NothingIsSavedCopiedOrMovedIntoTheProgramFolder) {
  SavedReturn("kept.t14");
  WriteBytes(program.File("Options.txt"), "Dir_Cur             /data\r\n");
  WriteBytes(program.File("OstrelSCR.DBF"), "the catalogue");
  WriteBytes(program.File("ret.t14"), ReadBytes(data.File("kept.t14")));
  const std::string templateBytes = ReadBytes(program.File("Clients.DBF"));
  int ret = NewReturn();
  Put(ret, "T3", 1, "Wrong Folder Trust");

  for (const std::string& folder : {program.Path(), program.Path() + "/", program.Path() + "/./"}) {
    SCOPED_TRACE(folder);
    for (const std::string name : {"OstrelSCR.DBF", "Options.txt", "new.t14"}) {
      prompter.shown.clear();
      EXPECT_EQ(SaveReturnFile(ret, folder, name, true, false), kReturnProgramFolder) << name;
      ASSERT_EQ(prompter.shown.size(), 1u);
      EXPECT_NE(prompter.shown[0].find("is the program folder"), std::string::npos) << prompter.shown[0];
    }
    EXPECT_THROW(UpdateClientRecord(ret, folder, "new.t14"), DbfError);
    EXPECT_FALSE(CopyReturnToDir("C", data.Path(), folder, "kept.t14"));
    EXPECT_FALSE(CopyReturnToDir("M", data.Path(), folder, "kept.t14"));
    EXPECT_FALSE(CopyReturnToDir("M", folder, data.Path(), "ret.t14"));
    EXPECT_FALSE(DeleteReturn(folder, "ret.t14"));
  }
  EXPECT_EQ(ReadBytes(program.File("Options.txt")), "Dir_Cur             /data\r\n");
  EXPECT_EQ(ReadBytes(program.File("OstrelSCR.DBF")), "the catalogue");
  EXPECT_EQ(ReadBytes(program.File("Clients.DBF")), templateBytes);
  EXPECT_FALSE(FileExists(program.File("new.t14")));
  EXPECT_FALSE(FileExists(program.File("kept.t14")));
  EXPECT_TRUE(FileExists(program.File("ret.t14")));
  EXPECT_TRUE(FileExists(data.File("kept.t14")));
  EXPECT_EQ(RowCount(data.Path()), 1u);
  // A data folder inside the program folder is a data folder like any other.
  ASSERT_TRUE(CopyClientTable(ProgramDir, program.File("Data")));
  EXPECT_EQ(SaveReturnFile(ret, program.File("Data"), "new.t14", true, false), 0);
}

TEST_F(ClientTableTest, AClientTableThatIsNoRegularFileFailsTheSaveAtOnce) {
  // A save that waits on the FIFO would hang the run: the alarm ends it instead.
  struct HangGuard {
    HangGuard() { ::alarm(20); }
    ~HangGuard() { ::alarm(0); }
  } guard;
  int ret = NewReturn();
  Put(ret, "T3", 1, "Smith Family Trust");
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> make;
  } cases[] = {
      {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
      {"a link to /dev/zero", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir folder;
    c.make(folder.File("CLIENTS.DBF"));
    EXPECT_THROW(SaveReturnFile(ret, folder.Path(), "smith.t14", true, false), DbfError);
    EXPECT_FALSE(fs::exists(folder.File("smith.t14")));
    // Read as a return, it is refused the same way.
    c.make(folder.File("other.t14"));
    EXPECT_THROW(LoadReturnFile(NewReturn(), folder.Path(), "other.t14"), FileError);
  }
}

TEST_F(ClientTableTest, ASaveKeepsTheModesOfWhatItReplaces) {
  SavedReturn("private.t14");
  ASSERT_EQ(::chmod(data.File("private.t14").c_str(), 0600), 0);
  ASSERT_EQ(::chmod(data.File("Clients.DBF").c_str(), 0660), 0);
  const mode_t saved = ::umask(022);
  int ret = NewReturn();
  Put(ret, "T3", 1, "Private Trust");
  EXPECT_EQ(SaveReturnFile(ret, data.Path(), "private.t14", true, false), 0);
  EXPECT_EQ(SaveReturnFile(ret, data.Path(), "public.t14", true, false), 0);
  ::umask(077);
  EXPECT_EQ(SaveReturnFile(ret, data.Path(), "mine.t14", true, false), 0);
  ::umask(saved);

  const std::pair<std::string, mode_t> modes[] = {
      {"private.t14", 0600}, {"public.t14", 0644}, {"mine.t14", 0600}, {"Clients.DBF", 0660}};
  for (const auto& [name, mode] : modes) {
    struct stat st {};
    ASSERT_EQ(::stat(data.File(name).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode) << name;
  }
}

TEST_F(ClientTableTest, TheFirstSaveIntoAFolderRemovesWhatInterruptedSavesLeft) {
  // A data folder this run has not written into yet, holding what an
  // interrupted save of an earlier run left and another preparer's save in progress.
  TempDir folder;
  fs::copy_file(data.File("Clients.DBF"), folder.File("Clients.DBF"));
  fs::copy_file(data.File("Clients.TGS"), folder.File("Clients.TGS"));
  const std::string stale = folder.File(".smith.t14.tmpAbCdEf");
  const std::string fresh = folder.File(".jones.t14.tmpAbCdEf");
  WriteBytes(stale, "half a return");
  WriteBytes(fresh, "a save in progress");
  struct timespec old[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, stale.c_str(), old, 0), 0);

  int ret = NewReturn();
  Put(ret, "T3", 1, "Smith Family Trust");
  EXPECT_EQ(SaveReturnFile(ret, folder.Path(), "smith.t14", true, false), 0);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(fresh));
}

}  // namespace
