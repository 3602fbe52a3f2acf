#include "platform/InUseMark.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/AsciiCase.h"
#include "platform/FileSys.h"

namespace {

std::string NotePath(const std::string& folder, std::string_view file) {
  return JoinPath(JoinPath(folder, kInUseFolder), UpperAscii(file));
}

bool TryLock(int fd, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  while (::fcntl(fd, F_OFD_SETLK, &lock) != 0)
    if (errno != EINTR) return false;
  return true;
}

std::string NoteText(int fd) {
  char buf[256];
  ssize_t n = ::pread(fd, buf, sizeof buf, 0);
  std::string text(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
  if (auto end = text.find('\n'); end != std::string::npos) text.resize(end);
  return text.empty() ? std::string("another copy of the program") : text;
}

// The note's descriptor when it is still the one the name gives (a holder
// that closed removes it under its lock).
bool StillNamed(int fd, const std::string& path) {
  struct stat held {}, named {};
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

// Takes away what stands at a note's name and is no regular file: a link
// itself (never what it names), or a folder with what it holds.
void RemoveNonNote(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) std::filesystem::remove_all(path, ec);
  else ::unlink(path.c_str());
}

}  // namespace

InUseMark::InUseMark(std::string folder, std::string file, std::string path, int fd)
    : folder_(std::move(folder)), file_(std::move(file)), path_(std::move(path)), fd_(fd) {}

InUseMark::~InUseMark() {
  // Removed while still locked: a copy that opened the note meanwhile finds it
  // no longer named and starts again.
  ::unlink(path_.c_str());
  ::close(fd_);
}

InUseMark::Taken InUseMark::Take(const std::string& folder, std::string_view file, const std::string& holder) {
  const std::string dir = JoinPath(folder, kInUseFolder);
  struct stat shared {};
  if (::stat(folder.c_str(), &shared) != 0) throw FileError("Cannot read " + folder + ": " + std::strerror(errno));
  // Every account that may write in the folder may mark its files: the
  // folder's own bits, whatever this process's umask.
  const mode_t folderMode = shared.st_mode & 07777;
  const mode_t noteMode = folderMode & 0666;
  if (::mkdir(dir.c_str(), folderMode) == 0) {
    ::chmod(dir.c_str(), folderMode);
  } else if (errno == EEXIST) {
    struct stat made {};
    if (::lstat(dir.c_str(), &made) == 0 && S_ISDIR(made.st_mode) && made.st_uid == ::geteuid() &&
        (made.st_mode & 07777) != folderMode)
      ::chmod(dir.c_str(), folderMode);
  } else {
    throw FileError("Cannot create " + dir + ": " + std::strerror(errno));
  }
  const std::string path = NotePath(folder, file);
  for (int attempt = 0; attempt < 16; ++attempt) {
    // Anything but a regular file at the note's name (a link, a folder, a
    // FIFO) is no note: it is never opened, and goes.
    struct stat named {};
    if (::lstat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) {
      RemoveNonNote(path);
      continue;
    }
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, noteMode);
    if (fd < 0) {
      const int why = errno;
      // Another account's note this one may not write: who holds it, if
      // anyone, is still told; a note nobody holds is replaced.
      if (why == EACCES || why == EPERM) {
        if (std::optional<std::string> by = InUseBy(folder, file)) {
          Taken taken;
          taken.heldBy = *by;
          return taken;
        }
        if (::unlink(path.c_str()) == 0) continue;
      }
      if (why == ELOOP || why == EISDIR || why == ENXIO) continue;
      throw FileError("Cannot create " + path + ": " + std::strerror(why));
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      ::close(fd);
      continue;
    }
    if (opened.st_uid == ::geteuid() && (opened.st_mode & 07777) != noteMode) ::fchmod(fd, noteMode);
    if (!TryLock(fd, F_WRLCK)) {
      Taken taken;
      taken.heldBy = NoteText(fd);
      ::close(fd);
      return taken;
    }
    if (!StillNamed(fd, path)) {
      ::close(fd);
      continue;
    }
    const std::string line = holder + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, line.data(), line.size(), 0) != static_cast<ssize_t>(line.size())) {
      std::string why = std::strerror(errno);
      ::unlink(path.c_str());
      ::close(fd);
      throw FileError("Cannot write " + path + ": " + why);
    }
    Taken taken;
    taken.mark.reset(new InUseMark(folder, std::string(file), path, fd));
    return taken;
  }
  throw FileError("Cannot create " + path + ": something else keeps taking its place");
}

std::optional<std::string> InUseBy(const std::string& folder, std::string_view file) {
  const std::string path = NotePath(folder, file);
  // Only a regular file is a note: a FIFO is never waited on.
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::optional<std::string> holder;
  // A read lock is refused only while a holder keeps its write lock.
  if (!TryLock(fd, F_RDLCK)) holder = NoteText(fd);
  ::close(fd);
  return holder;
}
