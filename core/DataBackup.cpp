#include "core/DataBackup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>

#include "core/ClientTable.h"
#include "core/FileServices.h"
#include "core/Settings.h"
#include "platform/FileSys.h"

namespace fs = std::filesystem;

namespace {

std::string Normal(const std::string& folder) {
  fs::path p = fs::path(folder).lexically_normal();
  std::string text = p.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// A hidden folder beside the target, made afresh: same file system, so the
// renames into place are atomic.
std::string MakeSideFolder(const std::string& target, const char* purpose) {
  fs::path t(target);
  std::string pattern = (t.parent_path() / ("." + t.filename().string() + "." + purpose + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) throw FileError("Cannot create a folder beside " + target + ": " + std::strerror(errno));
  return pattern;
}

// Removes a side folder and what it still holds, whatever happened.
class SideFolder {
 public:
  SideFolder(const std::string& target, const char* purpose) : path_(MakeSideFolder(target, purpose)) {}
  ~SideFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  SideFolder(const SideFolder&) = delete;
  SideFolder& operator=(const SideFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

std::uint64_t SizeOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) throw FileError("Cannot read " + path + ": " + std::strerror(errno));
  return static_cast<std::uint64_t>(st.st_size);
}

void Rename(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) throw FileError("Cannot move " + from + " to " + to + ": " + ec.message());
}

}  // namespace

FolderCopyResult CopyFolderFiles(const std::string& fromFolder, const std::string& toFolder, const RunStep& step) {
  FolderCopyResult result;
  const std::string from = Normal(fromFolder), to = Normal(toFolder);
  std::error_code ec;
  if (from.empty() || to.empty()) {
    result.error = "No folder was given";
    return result;
  }
  if (!fs::is_directory(from, ec)) {
    result.error = from + " does not exist";
    return result;
  }
  if (SameFolder(from, to)) {
    result.error = "The folder " + to + " is the folder the files come from; choose another folder";
    return result;
  }
  bool created = false;
  // A folder made for a run that did not end is not left behind empty.
  struct Unmade {
    const std::string& folder;
    const bool& created;
    const FolderCopyResult& result;
    ~Unmade() {
      std::error_code ignored;
      if (created && !result.ok) fs::remove(folder, ignored);
    }
  } unmade{to, created, result};
  try {
    const std::vector<std::string> files = ListFiles(from, "*.*");
    if (files.empty()) {
      result.error = "There are no files in " + from;
      return result;
    }
    created = !fs::exists(to, ec);
    fs::create_directories(to, ec);
    if (ec || !fs::is_directory(to)) throw FileError("Cannot create " + to + ": " + ec.message());

    SideFolder staging(to, "staging");
    std::vector<std::string> names;
    for (std::size_t i = 0; i < files.size(); ++i) {
      const std::string name = fs::path(files[i]).filename().string();
      if (step && !step(i, files.size(), name)) {
        result.cancelled = true;
        result.error = "Stopped before " + name + "; nothing was changed in " + to;
        return result;
      }
      const std::string copy = JoinPath(staging.Path(), name);
      if (!CopyFileBlocks(files[i], copy)) throw FileError(files[i] + " is gone: it could not be copied");
      // A file that changed size while it was read is no whole copy.
      if (SizeOf(copy) != SizeOf(files[i])) throw FileError(files[i] + " changed while it was copied");
      names.push_back(name);
    }

    // Every copy is whole: into place, the files they replace kept aside
    // until the last one is in.
    SideFolder replaced(to, "replaced");
    struct Move {
      std::string name;
      std::optional<std::string> old;  // the replaced file's path in the target
    };
    std::vector<Move> done;
    try {
      for (const std::string& name : names) {
        Move move{name, FindFileNoCase(to, name)};
        if (move.old) Rename(*move.old, JoinPath(replaced.Path(), name));
        done.push_back(move);
        Rename(JoinPath(staging.Path(), name), JoinPath(to, name));
      }
    } catch (...) {
      // Back as it was: the new files out, the kept ones in.
      for (auto it = done.rbegin(); it != done.rend(); ++it) {
        std::error_code undo;
        const std::string kept = JoinPath(replaced.Path(), it->name);
        if (fs::exists(JoinPath(to, it->name), undo) && !fs::exists(JoinPath(staging.Path(), it->name), undo))
          fs::rename(JoinPath(to, it->name), JoinPath(staging.Path(), it->name), undo);
        if (it->old && fs::exists(kept, undo)) fs::rename(kept, *it->old, undo);
      }
      throw;
    }
    result.ok = true;
    result.copied = names.size();
  } catch (const std::exception& e) {
    result.error = e.what();
  }
  return result;
}

std::vector<std::string> FilesReplacedByCopy(const std::string& from, const std::string& to) {
  std::vector<std::string> names;
  try {
    for (const std::string& file : ListFiles(from, "*.*")) {
      const std::string name = fs::path(file).filename().string();
      if (FindFileNoCase(to, name)) names.push_back(name);
    }
  } catch (const std::exception&) {
  }
  return names;
}

std::string DefaultBackupDir() {
  const char* home = std::getenv("HOME");
  return JoinPath(home && *home ? home : "/", "BackupTax/Ostrel-2014");
}

std::string ProposedBackupDir(const std::string& backUpDir, const std::string& lastBackUpDir) {
  if (!lastBackUpDir.empty()) return NextBackupDir(lastBackUpDir);
  return JoinPath(backUpDir, "Backup01");
}

std::string FolderDateText(const std::string& folder) {
  struct stat st {};
  if (folder.empty() || ::stat(folder.c_str(), &st) != 0) return {};
  std::tm day{};
  localtime_r(&st.st_mtime, &day);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &day);
  return text;
}
