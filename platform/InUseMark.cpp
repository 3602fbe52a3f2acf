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
  if (::mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST)
    throw FileError("Cannot create " + dir + ": " + std::strerror(errno));
  const std::string path = NotePath(folder, file);
  for (;;) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) throw FileError("Cannot create " + path + ": " + std::strerror(errno));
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
}

std::optional<std::string> InUseBy(const std::string& folder, std::string_view file) {
  const std::string path = NotePath(folder, file);
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> holder;
  // A read lock is refused only while a holder keeps its write lock.
  if (!TryLock(fd, F_RDLCK)) holder = NoteText(fd);
  ::close(fd);
  return holder;
}
