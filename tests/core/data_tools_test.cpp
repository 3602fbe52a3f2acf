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

// --- a restore stopped after its journal ---------------------------------------

// A data folder and a backup of it, each with two returns and their rows, in
// a folder of their own (what is beside a data folder is tidied with it).
class StoppedRestoreTest : public ClientToolsTest {
 protected:
  void SetUp() override {
    ClientToolsTest::SetUp();
    fs::create_directory(Data());
    fs::create_directory(Backup());
    ASSERT_TRUE(CopyClientTable(ProgramDir, Data()));
    ASSERT_TRUE(CopyClientTable(ProgramDir, Backup()));
    Save(Backup(), "a.t14", "A Trust, backed up");
    Save(Backup(), "b.t14", "B Trust, backed up");
    Save(Data(), "a.t14", "A Trust");
    Save(Data(), "b.t14", "B Trust");
    before = Snapshot(Data());
  }
  std::string Data() const { return root.File("Data"); }
  std::string Backup() const { return root.File("Backup01"); }
  // The data folder as it was before the restore, nothing beside it.
  void PutBack() {
    for (const auto& entry : fs::directory_iterator(root.Path()))
      if (entry.path().filename() != "Backup01") fs::remove_all(entry.path());
    fs::create_directory(Data());
    for (const auto& [name, bytes] : before) {
      if (bytes == "<dir>") fs::create_directory(Data() + "/" + name);
      else WriteBytes(Data() + "/" + name, bytes);
    }
  }
  // A restore in another process killed at its `kill`th step from the
  // journal on; false when it ran to its end.
  bool RestoreKilledAt(int kill) {
    return !RunUntilKilled([&] {
      int step = -1;
      FolderCopyStepHook = [&](std::string_view what) {
        if (what == "journal") step = 0;
        if (step >= 0 && step++ == kill) ::raise(SIGKILL);
      };
      _exit(CopyFolderFiles(Backup(), Data()).ok ? 0 : 1);
    });
  }
  // Saves a return as a save writes it, file then row, without the save's
  // own checks: what another program writing there does.
  void WriteWithRow(const std::string& file, const std::string& name) {
    int ret = NewReturn();
    Put(ret, "T3", 1, name);
    Put(ret, "STATUS", 6, "2014-11-02");
    UpdateClientRecord(ret, Data(), file, [&] { ReplaceFileAtomically(Data() + "/" + file, BuildReturnFileBytes(ret)); });
    ReleaseReturnSlot(ret);
  }
  bool Told(const std::string& part) const {
    return std::any_of(prompter.shown.begin(), prompter.shown.end(),
                       [&](const std::string& text) { return text.find(part) != std::string::npos; });
  }

  TempDir root;
  std::map<std::string, std::string> before;
};

// A return saved (file and row) while the folder was half restored, and a new
// one, are still there after the restore is finished: neither file nor row
// is replaced by the backup's, and the saved one is named.
TEST_F(StoppedRestoreTest, AReturnSavedAfterTheJournalKeepsItsFileAndRow) {
  for (int kill = 0;; ++kill) {
    SCOPED_TRACE(kill);
    PutBack();
    if (!RestoreKilledAt(kill)) {
      EXPECT_GE(kill, 8) << "fewer steps than two returns and the table's two files set aside and moved in";
      break;
    }
    // With the table set aside, no save can write its row: nothing is saved.
    const bool saving = FindFileNoCase(Data(), "CLIENTS.DBF").has_value();
    if (saving) {
      WriteWithRow("a.t14", "A Trust, saved since");
      WriteWithRow("new.t14", "New Trust");
    }
    const std::string a = ReadBytes((saving ? Data() : Backup()) + "/a.t14");
    prompter.shown.clear();
    EXPECT_EQ(FinishInterruptedCopies(root.Path()), 1);
    EXPECT_EQ(ReadBytes(Data() + "/a.t14"), a);
    EXPECT_EQ(ReadBytes(Data() + "/b.t14"), ReadBytes(Backup() + "/b.t14"));
    if (saving) {
      EXPECT_EQ(Names(Data()), (std::vector<std::string>{"A.T14=A Trust, saved since", "B.T14=B Trust, backed up",
                                                         "NEW.T14=New Trust"}));
      EXPECT_TRUE(Told("left as they are, not replaced by the backup's copies: a.t14."));
    } else {
      EXPECT_EQ(Names(Data()), (std::vector<std::string>{"A.T14=A Trust, backed up", "B.T14=B Trust, backed up"}));
    }
    EXPECT_EQ(Snapshot(root.Path()).size(), 2u) << "something was left beside the data folder";
    if (kill > 40) FAIL() << "the restore never ran to its end";
  }
}

// A second copy of the program that saves or opens a return in a folder whose
// restore was killed finishes the restore first, so its save is the last word
// and its open reads the restored file.
TEST_F(StoppedRestoreTest, ASecondCopyFinishesAStoppedRestoreBeforeItSavesOrOpens) {
  struct Case {
    const char* what;
    std::function<int()> use;  // in the second copy: 0 when it saved or read what it should
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases = {
      {"save",
       [&] {
         int ret = NewReturn();
         Put(ret, "T3", 1, "B Trust, saved by another copy");
         Put(ret, "STATUS", 6, "2014-11-02");
         return SaveReturnFile(ret, Data(), "b.t14", true, false);
       },
       {"A.T14=A Trust, backed up", "B.T14=B Trust, saved by another copy"}},
      {"open",
       [&] {
         int ret = NewReturn();
         const int code = OpenReturnByName(ret, Data(), "a.t14");
         return code != 0 ? code : Get(ret, "T3", 1) == "A Trust, backed up" ? 0 : 1;
       },
       {"A.T14=A Trust, backed up", "B.T14=B Trust, backed up"}},
  };
  for (const Case& c : cases) {
    for (int kill = 0;; ++kill) {
      SCOPED_TRACE(std::string(c.what) + " after a kill at step " + std::to_string(kill));
      PutBack();
      if (!RestoreKilledAt(kill)) break;
      OtherCopy second(c.use);
      EXPECT_EQ(second.Result(), 0);
      EXPECT_EQ(ReadBytes(Data() + "/a.t14"), ReadBytes(Backup() + "/a.t14"));
      EXPECT_EQ(Names(Data()), c.rows);
      EXPECT_EQ(Snapshot(root.Path()).size(), 2u) << "the restore was not finished";
      if (kill > 40) FAIL() << "the restore never ran to its end";
    }
  }
}

// While a restore into the folder is still going in another copy, nothing is
// saved there; once it is gone (killed), the save finishes it and goes ahead.
TEST_F(StoppedRestoreTest, ASaveWaitsForARestoreGoingInAnotherCopy) {
  const std::string journaled = root.File("journaled");
  const pid_t restoring = fork();
  if (restoring == 0) {
    ::alarm(20);
    FolderCopyStepHook = [&](std::string_view what) {
      if (what != "journal") return;
      WriteBytes(journaled, "");
      for (;;) ::pause();
    };
    CopyFolderFiles(Backup(), Data());
    _exit(0);
  }
  for (int i = 0; i < 2000 && !fs::exists(journaled); ++i) ::usleep(10000);
  ASSERT_TRUE(fs::exists(journaled));
  fs::remove(journaled);
  int ret = NewReturn();
  Put(ret, "T3", 1, "B Trust, saved here");
  EXPECT_EQ(SaveReturnFile(ret, Data(), "b.t14", true, false), kReturnCopyPending);
  EXPECT_TRUE(Told("is under way in another copy of the program"));
  EXPECT_EQ(ReadBytes(Data() + "/b.t14"), before.at("b.t14"));

  ::kill(restoring, SIGKILL);
  ::waitpid(restoring, nullptr, 0);
  EXPECT_EQ(SaveReturnFile(ret, Data(), "b.t14", true, false), 0);
  EXPECT_EQ(Names(Data()), (std::vector<std::string>{"A.T14=A Trust, backed up", "B.T14=B Trust, saved here"}));
  EXPECT_EQ(Snapshot(root.Path()).size(), 2u);
}

// A journal planted in the staging folder (by anyone who may write beside the
// data folder) that names anything but a plain file of the folder, or is not
// what a restore writes, moves nothing: the file outside stays, the staging
// folder is left and named, and no return is saved into the folder until it
// is dealt with.
TEST_F(StoppedRestoreTest, AJournalNamingAnythingButAPlainFileNameMovesNothing) {
  const std::string outside = root.File("outside.txt");
  const std::string staging = root.File(".Data.staging-planted");
  const std::vector<std::pair<const char*, std::string>> lines = {
      {"a way out of the folder", "../outside.txt\t-\t-"},
      {"two ways out", "../../" + fs::path(root.Path()).filename().string() + "/outside.txt\t-\t-"},
      {"an absolute path", outside + "\t-\t-"},
      {"a sub-folder", "sub/b.t14\t-\t-"},
      {"the parent", "..\t-\t-"},
      {"the staging folder's own", ".replaced\t-\t-"},
      {"no stamps", "b.t14"},
      {"a damaged stamp", "b.t14\t1:2\t-"},
  };
  for (const auto& [what, line] : lines) {
    SCOPED_TRACE(what);
    PutBack();
    WriteBytes(outside, "not the practice's");
    fs::create_directories(staging + "/sub");
    fs::create_directory(staging + "/.replaced");
    for (const char* copy : {"a.t14", "b.t14", "sub/b.t14"}) WriteBytes(staging + "/" + copy, "planted");
    WriteBytes(staging + "/.journal", "a.t14\t-\t-\r\n" + line + "\r\n");
    prompter.shown.clear();
    EXPECT_EQ(FinishInterruptedCopies(root.Path()), 0);
    EXPECT_EQ(ReadBytes(outside), "not the practice's");
    EXPECT_EQ(Snapshot(Data()), before);
    EXPECT_TRUE(fs::exists(staging + "/a.t14"));
    EXPECT_TRUE(Told(staging)) << "the staging folder is not named";

    int ret = NewReturn();
    Put(ret, "T3", 1, "C Trust");
    EXPECT_EQ(SaveReturnFile(ret, Data(), "c.t14", true, false), kReturnCopyPending);
    ReleaseReturnSlot(ret);
    EXPECT_FALSE(fs::exists(Data() + "/c.t14"));
    fs::remove_all(staging);
  }
}

}  // namespace
