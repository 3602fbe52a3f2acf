#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <csignal>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/ClientTableTools.h"
#include "core/DataBackup.h"
#include "core/ReturnFixture.h"
#include "core/Users.h"
#include "support/OtherCopy.h"

namespace {

namespace fs = std::filesystem;

// Every entry of a folder (files and folders, hidden ones too) with the
// bytes of each file: what "nothing changed" compares.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(folder))
    entries[entry.path().filename().string()] = entry.is_regular_file() ? ReadBytes(entry.path().string()) : "<dir>";
  return entries;
}

// Runs the work in a child process whose writes stop after `bytes` bytes a
// file, as a full disk stops them; the child's result is the work's.
bool WithFileSizeLimit(std::uint64_t bytes, const std::function<bool()>& work) {
  pid_t child = fork();
  if (child == 0) {
    IgnoreFileSizeSignal();
    rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(work() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// --- backup and restore copies ------------------------------------------------

class FolderCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(source.File("a.t14"), "TAXFORMS a");
    WriteBytes(source.File("b.t14"), std::string(100000, 'b'));
    WriteBytes(source.File(".hidden"), "h");
    fs::create_directory(source.File("Letters"));
    WriteBytes(source.File("Letters/l.rtf"), "letter");
  }
  std::string Target() const { return target.File("Backup01"); }

  TempDir source, target;
};

TEST_F(FolderCopyTest, CopiesTheFilesOfTheFolderAndReplacesOnlyThoseOfTheSameName) {
  fs::create_directory(Target());
  WriteBytes(Target() + "/A.T14", "old a");
  WriteBytes(Target() + "/kept.txt", "kept");
  FolderCopyResult r = CopyFolderFiles(source.Path(), Target());
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.copied, 3u);
  EXPECT_EQ(Snapshot(Target()), (std::map<std::string, std::string>{{".hidden", "h"},
                                                                      {"a.t14", "TAXFORMS a"},
                                                                      {"b.t14", std::string(100000, 'b')},
                                                                      {"kept.txt", "kept"}}))
      << "sub-folders stay out; a file of another case is replaced";
  EXPECT_EQ(Snapshot(target.Path()).size(), 1u) << "no staging folder is left beside the target";
  EXPECT_EQ(FilesReplacedByCopy(source.Path(), Target()), (std::vector<std::string>{".hidden", "a.t14", "b.t14"}));
}

TEST_F(FolderCopyTest, RefusalsAndFailuresLeaveTheTargetAsItWas) {
  fs::create_directory(Target());
  WriteBytes(Target() + "/a.t14", "old a");
  WriteBytes(Target() + "/b.t14", "old b");
  const auto before = Snapshot(Target());
  TempDir empty;
  struct Case {
    const char* what;
    std::function<FolderCopyResult()> run;
    bool cancelled;
  };
  const std::vector<Case> cases = {
      {"onto itself", [&] { return CopyFolderFiles(Target(), Target() + "/"); }, false},
      {"empty source", [&] { return CopyFolderFiles(empty.Path(), Target()); }, false},
      {"missing source", [&] { return CopyFolderFiles(empty.File("none"), Target()); }, false},
      {"cancelled after the first file",
       [&] { return CopyFolderFiles(source.Path(), Target(), [](std::size_t i, std::size_t, const std::string&) {
               return i < 1;
             }); },
       true},
      {"a file gone mid-run",
       [&] {
         return CopyFolderFiles(source.Path(), Target(), [&](std::size_t, std::size_t, const std::string& name) {
           if (name == "a.t14") fs::remove(source.File("b.t14"));
           return true;
         });
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FolderCopyResult r = c.run();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.cancelled, c.cancelled);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(Snapshot(Target()), before);
    EXPECT_EQ(Snapshot(target.Path()).size(), 1u);
  }
}

TEST_F(FolderCopyTest, AFullDiskPartWayIsAFailureAndChangesNothing) {
  fs::create_directory(Target());
  WriteBytes(Target() + "/a.t14", "old a");
  const auto before = Snapshot(Target());
  // b.t14 cannot be written whole.
  const bool reported = WithFileSizeLimit(50000, [&] {
    FolderCopyResult r = CopyFolderFiles(source.Path(), Target());
    return !r.ok && r.error.find("b.t14") != std::string::npos;
  });
  EXPECT_TRUE(reported);
  EXPECT_EQ(Snapshot(Target()), before);
  EXPECT_EQ(Snapshot(target.Path()).size(), 1u);

  // A new folder made for the run goes again.
  const std::string fresh = target.File("Backup02");
  EXPECT_TRUE(WithFileSizeLimit(50000, [&] { return !CopyFolderFiles(source.Path(), fresh).ok; }));
  EXPECT_FALSE(fs::exists(fresh));
}

// A backup or restore killed after each of its steps: finished by the next
// start, the folder holds either all its old files or all the new ones, its
// client table always, and nothing hidden is left beside it.
TEST_F(FolderCopyTest, AKillAtEachStepIsFinishedOrUndoneByTheNextStart) {
  WriteBytes(source.File("CLIENTS.DBF"), "new table");
  WriteBytes(source.File("Clients.TGS"), "new tags");
  fs::create_directory(Target());
  for (const char* name : {"a.t14", "b.t14", "CLIENTS.DBF", "Clients.TGS"}) WriteBytes(Target() + "/" + name, "old");
  WriteBytes(Target() + "/kept.t14", "kept");
  const auto before = Snapshot(Target());
  auto after = before;
  for (const char* name : {"a.t14", "b.t14", ".hidden", "CLIENTS.DBF", "Clients.TGS"})
    after[name] = ReadBytes(source.File(name));

  std::vector<std::string> steps;
  for (int kill = 0;; ++kill) {
    SCOPED_TRACE(kill);
    // The folder as it was before each run.
    fs::remove_all(Target());
    fs::create_directory(Target());
    for (const auto& [name, bytes] : before) WriteBytes(Target() + "/" + name, bytes);
    const bool ranToTheEnd = RunUntilKilled([&] {
      int step = 0;
      FolderCopyStepHook = [&](std::string_view) {
        if (step++ == kill) ::raise(SIGKILL);
      };
      _exit(CopyFolderFiles(source.Path(), Target()).ok ? 0 : 1);
    });
    if (ranToTheEnd) {
      EXPECT_EQ(Snapshot(Target()), after);
      EXPECT_GE(kill, 11) << "fewer steps than five copies, the journal and five moves (four replacing)";
      break;
    }
    // The table moves last: a new table stands only beside the new returns.
    const auto killed = Snapshot(Target());
    if (killed.count("CLIENTS.DBF") && killed.at("CLIENTS.DBF") == after.at("CLIENTS.DBF")) {
      EXPECT_EQ(killed.at("a.t14") + killed.at("b.t14"), after.at("a.t14") + after.at("b.t14"));
    }
    EXPECT_EQ(FinishInterruptedCopies(target.Path()), 1);
    const auto now = Snapshot(Target());
    EXPECT_TRUE(now == before || now == after) << "a mix of old and new files";
    EXPECT_EQ(Snapshot(target.Path()).size(), 1u) << "something hidden was left beside the target";
    if (kill > 40) FAIL() << "the copy never ran to its end";
  }
}

TEST_F(FolderCopyTest, ARunStillGoingIsNotTakenForALeftover) {
  fs::create_directory(Target());
  bool finished = false;
  FolderCopyResult r = CopyFolderFiles(source.Path(), Target(), [&](std::size_t i, std::size_t, const std::string&) {
    // Another copy tidies the folder while this run is copying.
    if (i == 1) finished = FinishInterruptedCopies(target.Path()) > 0;
    return true;
  });
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_FALSE(finished);
  // A leftover without its journal (killed while copying) goes.
  fs::create_directory(target.File(".Backup01.staging-abc123"));
  WriteBytes(target.File(".Backup01.staging-abc123/a.t14"), "half");
  EXPECT_EQ(FinishInterruptedCopies(target.Path()), 1);
  EXPECT_EQ(Snapshot(target.Path()).size(), 1u);
  EXPECT_EQ(ReadBytes(Target() + "/a.t14"), "TAXFORMS a");
}

TEST(BackupFolders, ProposalsFollowTheLastBackup) {
  EXPECT_EQ(ProposedBackupDir("/home/ann/BackupTax/Ostrel-2014", ""), "/home/ann/BackupTax/Ostrel-2014/Backup01");
  EXPECT_EQ(ProposedBackupDir("/b", "/b/Backup09"), "/b/Backup10");
  EXPECT_TRUE(DefaultBackupDir().ends_with("/BackupTax/Ostrel-2014"));
  EXPECT_EQ(FolderDateText("/no/such/folder"), "");
  EXPECT_EQ(FolderDateText("/").size(), 10u);
}

// --- rebuild, merge, re-index -------------------------------------------------

class ClientToolsTest : public ReturnFixture {
 protected:
  void Save(const std::string& folder, const std::string& file, const std::string& name) {
    int ret = NewReturn();
    Put(ret, "T3", 1, name);
    Put(ret, "STATUS", 6, "2014-11-02");
    EXPECT_EQ(SaveReturnFile(ret, folder, file, true, false), 0);
    ReleaseReturnSlot(ret);
  }
  static std::vector<std::string> Names(const std::string& folder) {
    DbfTable table = DbfTable::Open(folder, "CLIENTS.DBF");
    std::vector<std::string> names;
    for (bool ok = table.First(); ok; ok = table.Next())
      names.push_back(table.GetString("File_Name") + "=" + table.GetString("Corp_Name"));
    std::sort(names.begin(), names.end());
    return names;
  }
  // The folder's table holds a stale row and two returns' files, and a text file.
  void FillData() {
    Save(data.Path(), "smith.t14", "Smith Trust");
    Save(data.Path(), "jones.t14", "Jones Trust");
    WriteBytes(data.File("notes.txt"), "not a return\r\n");
    fs::remove(data.File("jones.t14"));
    Save(data.Path(), "brown.t14", "Brown Trust");
    // smith's row now names another trust.
    WriteBytes(data.File("smith.t14"), ReadBytes(data.File("brown.t14")));
  }
};

TEST_F(ClientToolsTest, RebuildMakesOneRowPerReturnFile) {
  FillData();
  ASSERT_EQ(RowCount(data.Path()), 3u);
  std::vector<std::string> seen;
  TableRunResult r = RebuildClientTable(data.Path(), [&](std::size_t, std::size_t, const std::string& name) {
    seen.push_back(name);
    return true;
  });
  ASSERT_TRUE(r.completed) << r.error;
  EXPECT_EQ(r.rows, 2);
  EXPECT_EQ(Names(data.Path()), (std::vector<std::string>{"BROWN.T14=Brown Trust", "SMITH.T14=Brown Trust"}));
  EXPECT_EQ(seen, (std::vector<std::string>{"brown.t14", "Clients.DBF", "Clients.TGS", "notes.txt", "smith.t14"}));
  EXPECT_FALSE(FindFileNoCase(data.Path(), ".Rebuild.DBF").has_value());
  DbfTable table = DbfTable::Open(data.Path(), "CLIENTS.DBF");
  EXPECT_TRUE(FindRow(table, "smith.t14")) << "the tags came back";
}

TEST_F(ClientToolsTest, ARebuildThatDoesNotCompleteKeepsTheOldTable) {
  FillData();
  const auto before = Snapshot(data.Path());
  struct Case {
    const char* what;
    RunStep step;
    bool cancelled;
  };
  const std::vector<Case> cases = {
      {"cancelled", [](std::size_t i, std::size_t, const std::string&) { return i < 3; }, true},
      {"a file gone mid-run",
       [&](std::size_t, std::size_t, const std::string& name) {
         if (name == "brown.t14") fs::rename(data.File("smith.t14"), program.File("smith.t14"));
         return true;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TableRunResult r = RebuildClientTable(data.Path(), c.step);
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.cancelled, c.cancelled);
    EXPECT_EQ(r.cancelled, r.error.empty());
    if (fs::exists(program.File("smith.t14"))) fs::rename(program.File("smith.t14"), data.File("smith.t14"));
    EXPECT_EQ(Snapshot(data.Path()), before);
  }
  // The new table cannot be written whole.
  EXPECT_TRUE(WithFileSizeLimit(1500, [&] {
    TableRunResult r = RebuildClientTable(data.Path());
    return !r.completed && !r.error.empty();
  }));
  EXPECT_EQ(Snapshot(data.Path()), before);
}

TEST_F(ClientToolsTest, MergeCopiesReturnsAndAsksBeforeReplacingOne) {
  TempDir from;
  ASSERT_TRUE(CopyClientTable(ProgramDir, from.Path()));
  Save(from.Path(), "a.t14", "A Trust");
  Save(from.Path(), "b.t14", "B Trust");
  Save(from.Path(), "c.t14", "C Trust");
  TempDir into;
  EXPECT_EQ(MergeDataFolders(from.Path(), from.Path() + "/.", {}).error,
            "The two folders are one: choose another destination");
  EXPECT_EQ(MergeDataFolders(from.Path(), into.File("none"), {}).error, "Data directory does not exist");

  struct Case {
    MergeClash answer;
    std::vector<std::string> rows;
    std::string bFile;
    bool completed;
  };
  const std::vector<Case> cases = {
      {MergeClash::Replace, {"A.T14=A Trust", "B.T14=B Trust", "C.T14=C Trust"}, "from", true},
      {MergeClash::Skip, {"A.T14=A Trust", "C.T14=C Trust"}, "own", true},
      {MergeClash::Stop, {"A.T14=A Trust"}, "own", false},
  };
  for (const Case& c : cases) {
    TempDir to;
    WriteBytes(to.File("B.T14"), "own");
    std::vector<std::string> asked;
    TableRunResult r = MergeDataFolders(from.Path(), to.Path(), [&](const std::string& name) {
      asked.push_back(name);
      return c.answer;
    });
    EXPECT_EQ(r.completed, c.completed);
    EXPECT_EQ(r.cancelled, !c.completed);
    EXPECT_EQ(asked, std::vector<std::string>{"b.t14"});
    EXPECT_EQ(Names(to.Path()), c.rows) << "a destination without a table gets one";
    EXPECT_EQ(ReadBytes(to.File("B.T14")) == "own" ? "own" : "from", c.bFile);
  }
  EXPECT_EQ(Names(from.Path()), (std::vector<std::string>{"A.T14=A Trust", "B.T14=B Trust", "C.T14=C Trust"}))
      << "the source's table is not touched";
}

TEST_F(ClientToolsTest, AMergeStoppedByAFailureKeepsTheRowsOfTheFilesItCopied) {
  TempDir from, to;
  ASSERT_TRUE(CopyClientTable(ProgramDir, from.Path()));
  Save(from.Path(), "a.t14", "A Trust");
  Save(from.Path(), "b.t14", "B Trust");
  TableRunResult r = MergeDataFolders(
      from.Path(), to.Path(), {}, [&](std::size_t, std::size_t, const std::string& name) {
        if (name == "a.t14") fs::remove(from.File("b.t14"));
        return true;
      });
  EXPECT_FALSE(r.completed);
  EXPECT_NE(r.error.find("b.t14"), std::string::npos) << r.error;
  EXPECT_EQ(Names(to.Path()), std::vector<std::string>{"A.T14=A Trust"});
  EXPECT_FALSE(fs::exists(to.File("b.t14")));
}

TEST_F(ClientToolsTest, AMergeCutShortByAFullDiskLeavesNoPartOfAFile) {
  TempDir from, to;
  ASSERT_TRUE(CopyClientTable(ProgramDir, from.Path()));
  Save(from.Path(), "a.t14", "A Trust");
  Save(from.Path(), "b.t14", "B Trust");
  // b's file is made large enough that it cannot be written whole.
  WriteBytes(from.File("b.t14"), ReadBytes(from.File("b.t14")) + std::string(200000, ' ') + "\r\n");
  EXPECT_TRUE(WithFileSizeLimit(100000, [&] {
    TableRunResult r = MergeDataFolders(from.Path(), to.Path(), {});
    return !r.completed && r.error.find("b.t14") != std::string::npos && r.rows == 1;
  }));
  EXPECT_EQ(Names(to.Path()), std::vector<std::string>{"A.T14=A Trust"});
  EXPECT_FALSE(fs::exists(to.File("b.t14")));
  for (const auto& [name, bytes] : Snapshot(to.Path())) EXPECT_NE(name.front(), '.') << name << " left behind";
}

// A return behind a password: a rebuild keeps its row and a merge copies it
// whole with its row, neither asking for the password; a run that cannot give
// one its row names it.
TEST_F(ClientToolsTest, ProtectedReturnsKeepTheirRowsThroughARebuildAndAMerge) {
  int asked = 0;
  PasswordPrompts.ReturnPassword = [&] {
    ++asked;
    return std::optional<std::string>();  // the prompt closed
  };
  // A stand-in hash: what counts here is only that the file holds one.
  PasswordHashing.Hash = [](std::string_view text) { return "$stand-in$" + std::string(text); };
  PasswordHashing.Verify = [](std::string_view stored, std::string_view text) {
    return stored == "$stand-in$" + std::string(text);
  };
  Save(data.Path(), "open.t14", "Open Trust");
  int ret = NewReturn();
  Put(ret, "T3", 1, "Guarded Trust");
  StoreReturnPsw(ret, "rose5");
  ASSERT_EQ(SaveReturnFile(ret, data.Path(), "guarded.t14", true, false), 0);
  ReleaseReturnSlot(ret);
  const std::vector<std::string> rows = {"GUARDED.T14=Guarded Trust", "OPEN.T14=Open Trust"};

  TableRunResult r = RebuildClientTable(data.Path());
  EXPECT_TRUE(r.completed) << r.error;
  EXPECT_TRUE(r.skipped.empty());
  EXPECT_EQ(Names(data.Path()), rows);

  TempDir into;
  r = MergeDataFolders(data.Path(), into.Path(), {});
  EXPECT_TRUE(r.completed) << r.error;
  EXPECT_TRUE(r.skipped.empty());
  EXPECT_EQ(Names(into.Path()), rows);
  EXPECT_EQ(ReadBytes(into.File("guarded.t14")), ReadBytes(data.File("guarded.t14")));
  EXPECT_EQ(asked, 0);

  // Without a row to keep, the rebuild names it.
  fs::remove(data.File("CLIENTS.DBF"));
  ASSERT_TRUE(CopyClientTable(ProgramDir, data.Path()));
  r = RebuildClientTable(data.Path());
  ASSERT_EQ(r.skipped.size(), 1u);
  EXPECT_TRUE(r.skipped[0].starts_with("guarded.t14: protected by a password")) << r.skipped[0];
  EXPECT_EQ(Names(data.Path()), std::vector<std::string>{"OPEN.T14=Open Trust"});
  EXPECT_EQ(asked, 0);
  PasswordPrompts = {};
  PasswordHashing = {};
}

TEST_F(ClientToolsTest, AMergeAsksBeforeLockingAndLeavesAReturnOpenInTheDestination) {
  TempDir from, to;
  ASSERT_TRUE(CopyClientTable(ProgramDir, from.Path()));
  ASSERT_TRUE(CopyClientTable(ProgramDir, to.Path()));
  Save(from.Path(), "a.t14", "A Trust");
  Save(from.Path(), "b.t14", "B Trust");
  Save(to.Path(), "a.t14", "A Trust, older");
  Save(to.Path(), "b.t14", "B Trust, older");
  const std::string openB = ReadBytes(to.File("b.t14"));
  OtherCopy other([&] { return OpenReturnByName(NewReturn(), to.Path(), "b.t14"); });
  ASSERT_EQ(other.Result(), 0);

  std::vector<std::string> asked;
  TableRunResult r = MergeDataFolders(from.Path(), to.Path(), [&](const std::string& name) {
    asked.push_back(name);
    EXPECT_FALSE(IsLockedElsewhere(to.File("Clients.DBF"))) << "asked with the table locked";
    return MergeClash::Replace;
  });
  EXPECT_EQ(asked, std::vector<std::string>{"a.t14"});
  ASSERT_EQ(r.skipped.size(), 1u);
  EXPECT_TRUE(r.skipped[0].starts_with("b.t14 is open in another copy of the program by ")) << r.skipped[0];
  EXPECT_EQ(ReadBytes(to.File("b.t14")), openB);
  EXPECT_EQ(Names(to.Path()), (std::vector<std::string>{"A.T14=A Trust", "B.T14=B Trust, older"}));
}

TEST_F(ClientToolsTest, TheHiddenTableOfAnInterruptedRebuildIsRemovedUnlessARebuildIsGoing) {
  WriteBytes(data.File(".Rebuild.DBF"), "half a table");
  WriteBytes(data.File(".Rebuild.TGS"), "tags");
  {
    LockedFile rebuilding(*FindFileNoCase(data.Path(), "CLIENTS.DBF"));
    TidyDataFolder(data.Path());
    EXPECT_TRUE(fs::exists(data.File(".Rebuild.DBF")));
  }
  TidyDataFolder(data.Path());
  EXPECT_FALSE(fs::exists(data.File(".Rebuild.DBF")));
  EXPECT_FALSE(fs::exists(data.File(".Rebuild.TGS")));
}

TEST_F(ClientToolsTest, ReindexMakesTheTagsAndReportsOnesThatCannotBeMade) {
  ReindexResult r = ReindexClientTable(data.Path());
  EXPECT_TRUE(r.failed.empty());
  EXPECT_TRUE(r.corpNameAdded);
  DbfTable table = DbfTable::Open(data.Path(), "CLIENTS.DBF");
  std::vector<std::string> tags;
  for (const DbfTag& tag : table.Tags()) tags.push_back(tag.name);
  std::sort(tags.begin(), tags.end());
  EXPECT_EQ(tags, (std::vector<std::string>{"CORP_NAME", "EF_STATUS", "FILE_NAME", "LAST_NAME", "PRP_STATUS",
                                            "UPDATED_DT"}));
  EXPECT_FALSE(ReindexClientTable(data.Path()).corpNameAdded) << "a table with the tag keeps it";

  // An older table without EF_STATUS.
  TempDir old;
  DbfTable::Create(old.Path(), "CLIENTS.DBF", {{"File_Name", 'C', 50, 0}, {"Corp_Name", 'C', 60, 0},
                                               {"Last_Name", 'C', 30, 0}, {"PRP_Status", 'C', 2, 0},
                                               {"Updated_dt", 'D', 8, 0}});
  r = ReindexClientTable(old.Path());
  ASSERT_EQ(r.failed.size(), 1u);
  EXPECT_TRUE(r.failed[0].starts_with("EF_STATUS: ")) << r.failed[0];
}

}  // namespace
