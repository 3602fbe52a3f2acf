// Two copies of the program on one data folder: a return open in one copy is
// marked in use for the others, a save never replaces unasked a file changed
// since it was read, and a return file and its client row are one change.
// Each "copy" is a process of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Common.h"
#include "core/ReturnFixture.h"
#include "platform/InUseMark.h"
#include "platform/TextFile.h"
#include "support/OtherCopy.h"

namespace {

std::string T3Name(const std::string& path) {
  return AllTrim(FetchElmsFromLines(ReadTextLines(path), "T3", 1, 60, 0, 0).A);
}

class ReturnInUseTest : public ReturnFixture {
 protected:
  void TearDown() override {
    BeforeLockedFileStep = nullptr;
    LockWaitMilliseconds = 10000;
    ReturnFixture::TearDown();
  }
  // A return saved as the file and closed again.
  void SavedAndClosed(const std::string& file, const std::string& name) {
    int ret = NewReturn();
    Put(ret, "T3", 1, name);
    ASSERT_EQ(SaveReturnFile(ret, data.Path(), file, true, false), 0);
    ReleaseReturnSlot(ret);
  }
  std::string TableBytes() { return ReadBytes(ResolveFileNoCase(data.Path(), "CLIENTS.DBF")); }
};

TEST_F(ReturnInUseTest, TheSecondCopyIsToldWhoHasTheReturnAndOpensItReadOnlyOrNotAtAll) {
  SavedAndClosed("smith.t14", "Smith Family Trust");
  const std::string saved = ReadBytes(data.File("smith.t14"));
  OtherCopy first([this] { return OpenReturnByName(NewReturn(), data.Path(), "smith.t14"); });
  ASSERT_EQ(first.Result(), 0);

  const std::string told = "smith.t14 is open in another copy of the program by " + ThisCopyHolder() +
                           ".\nOpen it read-only? (No leaves it closed.)";
  // No: it stays closed.
  int ret = NewReturn();
  EXPECT_EQ(OpenReturnByName(ret, data.Path(), "smith.t14"), kReturnInUse);
  EXPECT_EQ(prompter.shown, std::vector<std::string>{told});
  ReleaseReturnSlot(ret);

  // Yes: read-only; its save over the file is refused, under another name allowed.
  prompter.shown.clear();
  prompter.answers = {PromptAnswer::Yes};
  ret = NewReturn();
  ASSERT_EQ(OpenReturnByName(ret, data.Path(), "smith.t14"), 0);
  EXPECT_TRUE(RetData(ret)->ReadOnly);
  Put(ret, "T3", 1, "Edited while another copy had it");
  EXPECT_EQ(SaveReturnFile(ret, data.Path(), "smith.t14", true, false), kReturnInUse);
  EXPECT_EQ(ReadBytes(data.File("smith.t14")), saved);
  EXPECT_EQ(SaveReturnFile(ret, data.Path(), "smith-copy.t14", true, false), 0);
  EXPECT_EQ(T3Name(data.File("smith-copy.t14")), "Edited while another copy had it");
  ReleaseReturnSlot(ret);

  // The copy that had it dies: its mark goes with it.
  first.Kill();
  prompter.shown.clear();
  ret = NewReturn();
  ASSERT_EQ(OpenReturnByName(ret, data.Path(), "smith.t14"), 0);
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_FALSE(RetData(ret)->ReadOnly);
  // Now this copy has it, and another copy is told.
  OtherCopy second([this] { return OpenReturnByName(NewReturn(), data.Path(), "smith.t14"); });
  EXPECT_EQ(second.Result(), kReturnInUse);
  // Closed here, nobody holds it.
  ReleaseReturnSlot(ret);
  EXPECT_FALSE(InUseBy(data.Path(), "smith.t14"));
}

TEST_F(ReturnInUseTest, ASaveOverAFileAnotherCopyHasOpenIsRefused) {
  SavedAndClosed("smith.t14", "Smith Family Trust");
  const std::string saved = ReadBytes(data.File("smith.t14"));
  OtherCopy first([this] { return OpenReturnByName(NewReturn(), data.Path(), "smith.t14"); });
  ASSERT_EQ(first.Result(), 0);
  int ret = NewReturn();
  Put(ret, "T3", 1, "A new return given the same name");
  EXPECT_EQ(SaveReturnFile(ret, data.Path(), "SMITH.T14", true, false), kReturnInUse);
  EXPECT_EQ(ReadBytes(data.File("smith.t14")), saved);
  ASSERT_FALSE(prompter.shown.empty());
  EXPECT_EQ(prompter.shown.back(), "SMITH.T14 is open in another copy of the program by " + ThisCopyHolder() +
                                       "; it cannot be replaced now.");
}

TEST_F(ReturnInUseTest, ASaveAsksBeforeReplacingAFileChangedSinceItWasRead) {
  SavedAndClosed("smith.t14", "Smith Family Trust");
  int ret = NewReturn();
  ASSERT_EQ(OpenReturnByName(ret, data.Path(), "smith.t14"), 0);
  Put(ret, "T3", 1, "City changed here");
  // Another program writes the file meanwhile (here a process replacing it).
  pid_t writer = fork();
  if (writer == 0) {
    try {
      ReplaceFileAtomically(data.File("smith.t14"), ReadBytes(data.File("smith.t14")) + "F\x7FT3\x7F\x7F\r\n");
    } catch (...) {
      _exit(1);
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string theirs = ReadBytes(data.File("smith.t14"));

  const std::string asked = "smith.t14 was changed on disk since this return was read (another copy of the "
                            "program or another program saved it).\nReplace it with this return?";
  EXPECT_EQ(SaveReturnFile(ret, data.Path(), "smith.t14", true, false), kReturnDeclined);
  EXPECT_EQ(prompter.shown, std::vector<std::string>{asked});
  EXPECT_EQ(ReadBytes(data.File("smith.t14")), theirs);

  prompter.answers = {PromptAnswer::Yes};
  EXPECT_EQ(SaveReturnFile(ret, data.Path(), "smith.t14", true, false), 0);
  EXPECT_EQ(T3Name(data.File("smith.t14")), "City changed here");
  // Its own save is no change by someone else.
  prompter.shown.clear();
  EXPECT_EQ(SaveReturnFile(ret, data.Path(), "smith.t14", true, false), 0);
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ReturnInUseTest, TwoProcessesSavingOneFileAtOnceLeaveOnesFileWithTheSameOnesRow) {
  SavedAndClosed("smith.t14", "Smith Family Trust");
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE(trial);
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> savers;
    for (const char* name : {"Saved by the first copy", "Saved by the second copy"}) {
      pid_t child = fork();
      ASSERT_NE(child, -1);
      if (child == 0) {
        ::close(go[1]);
        ::alarm(20);
        int ret = NewReturn();
        Put(ret, "T3", 1, name);
        char byte = 0;
        (void)!::read(go[0], &byte, 1);
        int code = 3;
        try {
          code = SaveReturnFile(ret, data.Path(), "smith.t14", true, false) == 0 ? 0 : 1;
        } catch (...) {
          code = 2;
        }
        _exit(code);
      }
      savers.push_back(child);
    }
    ::close(go[0]);
    ::close(go[1]);
    int saved = 0;
    for (pid_t child : savers) {
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      saved += WEXITSTATUS(status) == 0;
    }
    EXPECT_GE(saved, 1);
    DbfTable table = DbfTable::Open(data.Path(), "CLIENTS.DBF");
    ASSERT_TRUE(FindRow(table, "SMITH.T14"));
    EXPECT_EQ(AllTrim(table.GetString("Corp_Name")), T3Name(data.File("smith.t14")));
  }
}

// Every in-place write and flush of the row, failing in turn: the save fails
// and leaves the return file and the table byte for byte as they were.
TEST_F(ReturnInUseTest, AFailedWriteOrFlushOfTheRowLeavesTheFileAndTheRowAsTheyWere) {
  SavedAndClosed("smith.t14", "Smith Family Trust");
  struct Case {
    const char* what;
    const char* file;  // an existing row is edited, a new file's row appended
  } cases[] = {{"edit", "smith.t14"}, {"append", "jones.t14"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int failing = 0;; ++failing) {
      SCOPED_TRACE(failing);
      const std::string table = TableBytes();
      const std::string file = ReadBytes(data.File(c.file));
      int steps = 0;
      std::string failedStep;
      BeforeLockedFileStep = [&](const std::string& path, std::string_view step) {
        if (path.find("Clients.DBF") == std::string::npos || steps++ != failing) return;
        failedStep = step;
        throw FileError("Cannot write " + path + ": Input/output error");
      };
      int ret = NewReturn();
      Put(ret, "T3", 1, "Renamed Trust " + std::to_string(failing));
      bool failed = false;
      try {
        SaveReturnFile(ret, data.Path(), c.file, true, false);
      } catch (const std::exception& e) {
        failed = true;
        EXPECT_NE(std::string(e.what()).find("Input/output error"), std::string::npos) << e.what();
      }
      BeforeLockedFileStep = nullptr;
      ReleaseReturnSlot(ret);
      if (!failed) {
        EXPECT_GE(failing, 3) << "fewer writes and flushes than a row takes";
        break;
      }
      SCOPED_TRACE(failedStep);
      EXPECT_EQ(TableBytes(), table);
      EXPECT_EQ(ReadBytes(data.File(c.file)), file);
    }
  }
  EXPECT_EQ(RowCount(data.Path()), 2u);
}

TEST_F(ReturnInUseTest, ATableLockedByAnotherCopyIsWaitedForUntilTheDeadlineThenAsked) {
  SavedAndClosed("smith.t14", "Smith Family Trust");
  const std::string saved = ReadBytes(data.File("smith.t14"));
  const std::string tablePath = ResolveFileNoCase(data.Path(), "CLIENTS.DBF");
  LockWaitMilliseconds = 150;
  const std::string asked = "Clients.DBF is in use by another copy of the program - retry?";
  {
    OtherCopy holder([&] {
      static LockedFile* held = new LockedFile(tablePath);  // kept until the process is killed
      return held ? 0 : 1;
    });
    ASSERT_EQ(holder.Result(), 0);
    int ret = NewReturn();
    Put(ret, "T3", 1, "Waited for the table");
    // Retry once, then give up: the save fails and nothing was written.
    prompter.answers = {PromptAnswer::Yes, PromptAnswer::No};
    EXPECT_THROW(SaveReturnFile(ret, data.Path(), "smith.t14", true, false), std::exception);
    EXPECT_EQ(prompter.shown, (std::vector<std::string>{asked, asked}));
    EXPECT_EQ(ReadBytes(data.File("smith.t14")), saved);
    ReleaseReturnSlot(ret);
  }
  // Released while the question is open: the retry takes it.
  auto holder = std::make_unique<OtherCopy>([&] {
    static LockedFile* held = new LockedFile(tablePath);
    return held ? 0 : 1;
  });
  ASSERT_EQ(holder->Result(), 0);
  // Answers Yes once the other copy has let go, as a preparer would after a word with the other one.
  struct ReleasingPrompter final : Prompter {
    std::unique_ptr<OtherCopy>* holder = nullptr;
    std::vector<std::string> shown;
    void ShowMessage(const std::string& text) override { shown.push_back(text); }
    PromptAnswer AskYesNoCancel(const std::string& text) override {
      shown.push_back(text);
      return PromptAnswer::Cancel;
    }
    bool AskYesNo(const std::string& text) override {
      shown.push_back(text);
      holder->reset();
      return true;
    }
    bool InputText(const std::string&, const std::string&, std::string&) override { return false; }
    std::string PickList(const std::string&, const std::vector<std::string>&) override { return {}; }
    void TimedMessage(const std::string&, int) override {}
  } releasing;
  releasing.holder = &holder;
  SetUserPrompt(&releasing);
  int ret = NewReturn();
  Put(ret, "T3", 1, "Saved once the other copy let go");
  EXPECT_EQ(SaveReturnFile(ret, data.Path(), "smith.t14", true, false), 0);
  SetUserPrompt(&prompter);
  EXPECT_EQ(releasing.shown, std::vector<std::string>{asked});
  EXPECT_EQ(T3Name(data.File("smith.t14")), "Saved once the other copy let go");
}

}  // namespace
