#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileSys.h"
#include "platform/TextFile.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Sets the umask for the life of the object.
class Umask {
 public:
  explicit Umask(mode_t mask) : saved_(::umask(mask)) {}
  ~Umask() { ::umask(saved_); }

 private:
  mode_t saved_;
};

// Ends the test process instead of letting a read that waits forever hang the run.
class HangGuard {
 public:
  HangGuard() { ::alarm(20); }
  ~HangGuard() { ::alarm(0); }
};

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileModes, AReplacedFileKeepsItsModeANewOneFollowsTheUmaskHashesStayPrivate) {
  struct Case {
    const char* name;
    mode_t umask;
    std::optional<mode_t> existing;  // none: the file is new
    FileAccess access;
    mode_t expected;
  } cases[] = {
      {"new, umask 022", 022, std::nullopt, FileAccess::Kept, 0644},
      {"new, umask 077", 077, std::nullopt, FileAccess::Kept, 0600},
      {"new, umask 002", 002, std::nullopt, FileAccess::Kept, 0664},
      {"0600 stays 0600 under umask 022", 022, 0600, FileAccess::Kept, 0600},
      {"0640 stays 0640 under umask 077", 077, 0640, FileAccess::Kept, 0640},
      {"0666 stays 0666 under umask 022", 022, 0666, FileAccess::Kept, 0666},
      {"hashes new under umask 022", 022, std::nullopt, FileAccess::OwnerOnly, 0600},
      {"hashes replacing a 0644 file", 022, 0644, FileAccess::OwnerOnly, 0600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("file.txt");
    if (c.existing) {
      WriteBytes(path, "old");
      ASSERT_EQ(::chmod(path.c_str(), *c.existing), 0);
    }
    Umask mask(c.umask);
    WriteTextLines(path, {"new"}, c.access);
    EXPECT_EQ(ModeOf(path), c.expected);
    EXPECT_EQ(ReadBytes(path), "new\r\n");
  }
}

TEST(FileModes, LockedChangesAndTheirNewFilesFollowTheSameRule) {
  TempDir dir;
  Umask mask(027);
  ChangeTextLines(dir.File("new.txt"), [](std::vector<std::string>& lines) {
    lines.push_back("a");
    return true;
  });
  EXPECT_EQ(ModeOf(dir.File("new.txt")), 0640);

  WriteBytes(dir.File("kept.txt"), "a\r\n");
  ASSERT_EQ(::chmod(dir.File("kept.txt").c_str(), 0604), 0);
  ChangeTextLines(dir.File("kept.txt"), [](std::vector<std::string>& lines) {
    lines.push_back("b");
    return true;
  });
  EXPECT_EQ(ModeOf(dir.File("kept.txt")), 0604);
  EXPECT_EQ(ReadBytes(dir.File("kept.txt")), "a\r\nb\r\n");

  // A file of hashes left readable by an older writer is closed up once held.
  WriteBytes(dir.File("hashes"), "x");
  ASSERT_EQ(::chmod(dir.File("hashes").c_str(), 0644), 0);
  { LockedFile held(dir.File("hashes"), LockedFile::Missing::Refuse, FileAccess::OwnerOnly); }
  EXPECT_EQ(ModeOf(dir.File("hashes")), 0600);
}

TEST(RegularFilesOnly, FifosDevicesAndFoldersAreRefusedAtOnce) {
  HangGuard guard;
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", dir.File("zero"));
  fs::create_directory(dir.File("folder"));
  for (const std::string name : {"fifo", "zero", "folder"}) {
    SCOPED_TRACE(name);
    const std::string path = dir.File(name);
    try {
      ReadWholeFile(path);
      ADD_FAILURE() << "read";
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    EXPECT_THROW(LockedFile locked(path), FileError);
    EXPECT_THROW(ChangeTextLines(path, [](std::vector<std::string>&) { return true; }), FileError);
  }
  EXPECT_TRUE(fs::is_fifo(dir.File("fifo")));
}

TEST(RegularFilesOnly, ReadsAreBounded) {
  TempDir dir;
  WriteBytes(dir.File("big"), std::string(5000, 'x'));
  EXPECT_EQ(ReadWholeFile(dir.File("big"), 5000).size(), 5000u);
  EXPECT_THROW(ReadWholeFile(dir.File("big"), 4999), FileError);
  // A sparse file far above any real one is refused without being read.
  {
    int fd = ::open(dir.File("sparse").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kMaxReadBytes + 1)), 0);
    ::close(fd);
  }
  EXPECT_THROW(ReadWholeFile(dir.File("sparse")), FileError);
  EXPECT_THROW(LockedFile(dir.File("sparse")).ReadAll(), FileError);
}

// The lock is held across processes, and a waiter whose file was replaced
// meanwhile changes the new file, not the old one.
TEST(LockedFileTest, AWaitingWriterSeesTheReplacedFile) {
  TempDir dir;
  const std::string path = dir.File("Recent.txt");
  WriteBytes(path, "first\r\n");
  // The child starts its change once the parent holds the lock (a lock taken
  // before the fork would be the child's too).
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    char byte = 0;
    ::close(go[1]);
    if (::read(go[0], &byte, 1) != 1) _exit(2);
    try {
      ChangeTextLines(path, [](std::vector<std::string>& lines) {
        lines.push_back("child");
        return true;
      });
    } catch (...) {
      _exit(1);
    }
    _exit(0);
  }
  ::close(go[0]);
  auto held = std::make_unique<LockedFile>(path);
  ASSERT_EQ(::write(go[1], "x", 1), 1);
  ::close(go[1]);
  ::usleep(200 * 1000);
  EXPECT_EQ(ReadBytes(path), "first\r\n") << "the child did not wait for the lock";
  held->Replace("first\r\nparent\r\n");
  held.reset();
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadBytes(path), "first\r\nparent\r\nchild\r\n");
}

TEST(LockedFileTest, AMissingFileIsCreatedOrRefusedAsAsked) {
  TempDir dir;
  EXPECT_THROW(LockedFile(dir.File("none"), LockedFile::Missing::Refuse), FileError);
  EXPECT_FALSE(fs::exists(dir.File("none")));
  LockedFile made(dir.File("made"));
  EXPECT_EQ(made.ReadAll(), "");
  made.WriteAt(3, "xy");
  made.Sync();
  EXPECT_EQ(ReadBytes(dir.File("made")), std::string("\0\0\0xy", 5));
}

TEST(Leftovers, OnlyStaleUnlockedTemporaryFilesOfOursAreRemoved) {
  TempDir dir;
  auto make = [&](const std::string& name, bool stale) {
    WriteBytes(dir.File(name), "left");
    if (!stale) return;
    struct timespec times[2] = {{0, UTIME_OMIT}, {0, 0}};
    times[1].tv_sec = ::time(nullptr) - 3600;
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.File(name).c_str(), times, 0), 0);
  };
  make(".CLIENTS.DBF.tmpAb3XyZ", true);   // an interrupted save: goes
  make(".smith.t14.tmp000000", true);     // goes
  make(".smith.t14.tmpQwErTy", false);    // just written: a save in progress
  make(".Options.txt.tmpLong123", true);   // seven letters after .tmp: not ours
  make(".Recent.txt.tmpHeld01", true);    // ours, but its writer still holds it
  make("smith.tmpAb3XyZ", true);          // not hidden: a preparer's file
  make(".notes.tmp", true);
  make("CLIENTS.DBF", true);
  fs::create_directory(dir.File(".dir.tmpAAAAAA"));
  LockedFile writer(dir.File(".Recent.txt.tmpHeld01"), LockedFile::Missing::Refuse);

  EXPECT_EQ(RemoveStaleTempFiles(dir.Path()), 2);
  EXPECT_EQ(Entries(dir.Path()),
            (std::vector<std::string>{".Options.txt.tmpLong123", ".Recent.txt.tmpHeld01", ".dir.tmpAAAAAA",
                                      ".notes.tmp", ".smith.t14.tmpQwErTy", "CLIENTS.DBF", "smith.tmpAb3XyZ"}));
}

TEST(Leftovers, TheFirstWriteIntoAFolderSweepsItAndAFailedWriteLeavesNone) {
  TempDir dir;
  WriteBytes(dir.File(".list.d.tmpAAAAAA"), "left");
  struct timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, dir.File(".list.d.tmpAAAAAA").c_str(), times, 0), 0);
  ReplaceFileAtomically(dir.File("list.d"), "new");
  EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"list.d"}));

  {
    AtomicFileWriter dropped(dir.File("list.d"));
    dropped.Write("half");
  }
  EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"list.d"}));
  EXPECT_EQ(ReadBytes(dir.File("list.d")), "new");
}

// A write past the file-size limit fails into the error path instead of
// ending the program; the file stays as it was.
TEST(FileSizeLimit, AWritePastTheLimitIsAnErrorNotTheEnd) {
  TempDir dir;
  WriteBytes(dir.File("table"), "old");
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    IgnoreFileSizeSignal();
    rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      ReplaceFileAtomically(dir.File("table"), std::string(5000, 'x'));
    } catch (const FileError&) {
      _exit(0);
    }
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was not reported";
  EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"table"}));
  EXPECT_EQ(ReadBytes(dir.File("table")), "old");
}

TEST(OwnerOnlyFolder, MadeOrNarrowedToTheOwnerAndNeverThroughALink) {
  TempDir dir;
  const std::string made = dir.File("cache/ostrel/mail");
  MakeOwnerOnlyFolder(made);
  struct stat info {};
  ASSERT_EQ(::stat(made.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0700u);

  const std::string open = dir.File("open");
  ASSERT_EQ(::mkdir(open.c_str(), 0777), 0);
  ::chmod(open.c_str(), 0777);
  MakeOwnerOnlyFolder(open);
  ASSERT_EQ(::stat(open.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0700u);

  // A link planted in its place would send the printouts elsewhere.
  const std::string link = dir.File("link");
  fs::create_directory_symlink(open, link);
  EXPECT_THROW(MakeOwnerOnlyFolder(link), FileError);
  WriteBytes(dir.File("plain"), "x");
  EXPECT_THROW(MakeOwnerOnlyFolder(dir.File("plain")), FileError);
}

}  // namespace
