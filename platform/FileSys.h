// File services that Linux does not give the way the program needs them: names found in a
// folder without regard to case, files replaced atomically with their mode kept, shared
// files locked for a read-change-write, bounded reads of regular files only, and names
// that must stay plain names inside their folder.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Joins a folder and a name with one '/'.
std::string JoinPath(std::string_view folder, std::string_view name);

// The path of the entry of the folder whose name equals the given name without
// regard to case (an exact match wins); nullopt when the folder holds none.
std::optional<std::string> FindFileNoCase(const std::string& folder, std::string_view name);

// The existing file's path when found without regard to case, otherwise
// folder + "/" + name as given (the name a new file gets).
std::string ResolveFileNoCase(const std::string& folder, std::string_view name);

bool FileExists(const std::string& path);

// What tells one version of a file from the next: a replaced file is a new
// inode, a file written in place has a new time or size.
struct FileStamp {
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t modifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};
// Nothing when the file cannot be reached.
std::optional<FileStamp> StampOf(const std::string& path);

// The most a reader takes from one file: far above any return, table or list,
// so a damaged file (or a link to a device) cannot exhaust memory.
inline constexpr std::uint64_t kMaxReadBytes = std::uint64_t{256} << 20;
// The most lines a reader splits one file into: far above any return or list
// (a return of 500 slips has some tens of thousands), so a file of bare line
// ends cannot cost many times its size in memory.
inline constexpr std::size_t kMaxReadLines = std::size_t{1} << 22;

// Who may read a file the program writes.
enum class FileAccess {
  Kept,       // a replaced file keeps its mode; a new one gets 0666 less the umask
  OwnerOnly,  // 0600 whatever it had: the files holding password hashes
};

// A new version of a file written beside it under a hidden temporary name
// (".NAME.tmpXXXXXX") and renamed over it when whole: readers see the old file
// or the new one, never a part. The temporary file is locked while it is
// written, so a sweep of leftovers never takes a write in progress; dropped
// before Commit, it is removed. The first write into a folder sweeps the
// folder's stale leftovers (RemoveStaleTempFiles).
class AtomicFileWriter {
 public:
  // newFileMode: the mode (less the umask) when the target does not exist yet.
  explicit AtomicFileWriter(std::string target, FileAccess access = FileAccess::Kept, mode_t newFileMode = 0666);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Every byte, or FileError naming the target (a short write included).
  void Write(std::string_view bytes);
  // Flushes to disk, gives the mode, renames over the target and flushes the
  // folder, so a power cut keeps the new name. FileError when a step fails;
  // the target is then untouched.
  void Commit();
  // After Commit: the open, locked descriptor of the new file, now the caller's.
  int TakeDescriptor();

  // The whole file in one go: Write and Commit.
  static void WriteWhole(const std::string& target, std::string_view bytes, FileAccess access);

 private:
  std::string target_;
  std::string temp_;
  FileAccess access_;
  int fd_ = -1;
  bool committed_ = false;
};

// Writes the bytes through an AtomicFileWriter, the mode kept. Throws FileError
// naming the file when any step fails; the target is then untouched.
void ReplaceFileAtomically(const std::string& path, std::string_view bytes);

// An exclusive lock on a shared file for the whole of a read-change-write: an
// open-file-description record lock (fcntl), which network file systems pass
// on to their server, so preparers sharing a folder take turns. Taken, the
// file is read afresh. The lock follows the name: when another writer
// replaced the file while this one waited, the new file is locked instead.
class LockedFile {
 public:
  // A missing file is created empty (the lock needs a file) or refused with FileError.
  enum class Missing { Create, Refuse };
  explicit LockedFile(std::string path, Missing missing = Missing::Create, FileAccess access = FileAccess::Kept);
  ~LockedFile();
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;

  const std::string& Path() const { return path_; }
  // The whole file, at most kMaxReadBytes. FileError when it cannot be read.
  std::string ReadAll() const;
  // Replaces the file atomically; the lock passes to the new file.
  void Replace(std::string_view bytes);
  // Writes in place, every byte or FileError.
  void WriteAt(std::uint64_t offset, std::string_view bytes);
  // Flushes what was written in place to disk; FileError when it cannot.
  void Sync();
  // The bytes at an offset (fewer at the end of the file); FileError when they cannot be read.
  std::string ReadAt(std::uint64_t offset, std::size_t length) const;
  // Cuts the file to the size; FileError when it cannot.
  void Truncate(std::uint64_t size);

 private:
  std::string path_;
  FileAccess access_;
  int fd_ = -1;
};

// How long a LockedFile waits for another process's lock before the user is
// asked whether to wait on ("NAME is in use by another copy of the program -
// retry?"); without a Yes the lock is refused with FileError. Nothing is held
// while the question is open.
extern int LockWaitMilliseconds;

// Called before each in-place write ("write") and flush ("flush") of a
// LockedFile; tests make it throw to stand for a failing disk.
extern std::function<void(const std::string& path, std::string_view step)> BeforeLockedFileStep;

// Another open description (another process, or another place of this one)
// holds a lock on the file; false for a missing file.
bool IsLockedElsewhere(const std::string& path);

// The whole regular file as bytes, at most `limit` of them. A FIFO, a device or
// a folder is refused at once, without waiting on it. Throws FileError naming
// the file when it cannot be read or is larger than the limit.
std::string ReadWholeFile(const std::string& path, std::uint64_t limit = kMaxReadBytes);

// Opens a regular file for reading without blocking on a FIFO; FileError naming
// it when it cannot be opened or is no regular file. The descriptor is the caller's.
int OpenRegularFileForReading(const std::string& path);

// Removes the folder's hidden temporary files that interrupted writes left
// (".NAME.tmpXXXXXX", regular, unlocked and older than a few minutes): never a
// write in progress, never another file. Returns how many went.
int RemoveStaleTempFiles(const std::string& folder);

// A write past the process's file-size limit fails with an error instead of
// ending the program: called first by every program that writes files.
void IgnoreFileSizeSignal();

// A name typed by the user or read from a file that is to become a file inside
// a folder: not empty, no '/' or '\\', not "." or "..", no NUL, not starting
// with a drive ("A:").
bool IsPlainFileName(std::string_view name);

// A folder only its owner may enter (mode 0700), made with its parents when
// missing. An existing one must be a real folder of this user (not a link);
// its mode is then set to 0700. FileError naming the folder otherwise.
void MakeOwnerOnlyFolder(const std::string& path);

// The user's folder of the program's own data: "ostrel2014" in $XDG_DATA_HOME
// (an absolute path), else in ~/.local/share. Not made here. FileError when
// there is no home folder either.
std::string UserDataFolder();
