#include "core/DataBackup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/ClientTable.h"
#include "core/FileServices.h"
#include "core/Settings.h"
#include "platform/AsciiCase.h"
#include "platform/FileSys.h"
#include "platform/TextFile.h"

namespace fs = std::filesystem;

std::function<void(std::string_view step)> FolderCopyStepHook;

namespace {

// Beside the target, one hidden folder a run: the copies, then the journal
// that says they are all whole and names them in the order they move, and a
// folder for the files they replace. A run holds the lock of its ".run" file
// from start to end, so no other run takes its folder for a leftover.
constexpr const char* kStagingMark = ".staging-";
constexpr const char* kJournal = ".journal";
constexpr const char* kRunLock = ".run";
constexpr const char* kReplaced = ".replaced";

std::string Normal(const std::string& folder) {
  fs::path p = fs::path(folder).lexically_normal();
  std::string text = p.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

void Step(std::string_view what) {
  if (FolderCopyStepHook) FolderCopyStepHook(what);
}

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

// The client table and its tags move last: until they do, the folder's
// table still names the files it had.
bool MovesLast(const std::string& name) {
  const std::string upper = UpperAscii(name);
  return upper == "CLIENTS.DBF" || upper == "CLIENTS.TGS" || upper == "CLIENTS.MDX";
}

// The staging folder of a run, made and locked; removed at the end unless a
// journal makes it the next run's to finish.
class StagingFolder {
 public:
  explicit StagingFolder(const std::string& target) {
    fs::path t(target);
    std::string pattern = (t.parent_path() / ("." + t.filename().string() + kStagingMark + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
      throw FileError("Cannot create a folder beside " + target + ": " + std::strerror(errno));
    path_ = pattern;
    lock_ = std::make_unique<LockedFile>(JoinPath(path_, kRunLock));
  }
  ~StagingFolder() {
    std::error_code ec;
    if (!keep_) fs::remove_all(path_, ec);
  }
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;
  const std::string& Path() const { return path_; }
  // Killed or not, from here the moves are finished by whoever comes next.
  void KeepOnFailure(bool keep) { keep_ = keep; }

 private:
  std::string path_;
  std::unique_ptr<LockedFile> lock_;
  bool keep_ = false;
};

// Moves the journal's files into place, each replaced file set aside first;
// what an earlier attempt already moved is passed over.
void MoveIntoPlace(const std::string& staging, const std::string& target, const std::vector<std::string>& names) {
  const std::string replaced = JoinPath(staging, kReplaced);
  std::error_code ec;
  fs::create_directory(replaced, ec);
  for (const std::string& name : names) {
    const std::string copy = JoinPath(staging, name);
    if (!fs::exists(copy, ec)) continue;  // moved already
    if (std::optional<std::string> old = FindFileNoCase(target, name)) {
      Rename(*old, JoinPath(replaced, fs::path(*old).filename().string()));
      Step("aside " + name);
    }
    Rename(copy, JoinPath(target, name));
    Step("in " + name);
  }
}

// Whether the hidden entry beside a target is a staging folder, and of which target.
std::optional<std::string> TargetOfStaging(const fs::path& entry) {
  const std::string name = entry.filename().string();
  const std::size_t mark = name.rfind(kStagingMark);
  if (name.size() < 2 || name[0] != '.' || mark == std::string::npos || mark < 2) return std::nullopt;
  return (entry.parent_path() / name.substr(1, mark - 1)).string();
}

}  // namespace

int FinishInterruptedCopies(const std::string& folder) {
  int finished = 0;
  std::error_code ec;
  const fs::path parent = fs::path(Normal(folder));
  if (!fs::is_directory(parent, ec)) return 0;
  std::vector<fs::path> stagings;
  for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_directory(ec) && TargetOfStaging(it->path())) stagings.push_back(it->path());
  for (const fs::path& staging : stagings) {
    // A run still going holds its lock: it is not a leftover.
    const std::string lockPath = JoinPath(staging.string(), kRunLock);
    if (IsLockedElsewhere(lockPath)) continue;
    const std::string journal = JoinPath(staging.string(), kJournal);
    try {
      if (FileExists(journal)) MoveIntoPlace(staging.string(), *TargetOfStaging(staging), ReadTextLines(journal));
    } catch (const std::exception&) {
      continue;  // kept for a later try: it holds files that are nowhere else
    }
    fs::remove_all(staging, ec);
    ++finished;
  }
  return finished;
}

FolderCopyResult CopyFolderFiles(const std::string& fromFolder, const std::string& toFolder, const RunStep& step,
                                 const std::vector<std::string>& leave) {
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
    // What an earlier run beside this folder left is finished or removed first.
    FinishInterruptedCopies(fs::path(to).parent_path().string());
    const std::vector<std::string> files = ListFiles(from, "*.*");
    if (files.empty()) {
      result.error = "There are no files in " + from;
      return result;
    }
    created = !fs::exists(to, ec);
    fs::create_directories(to, ec);
    if (ec || !fs::is_directory(to)) throw FileError("Cannot create " + to + ": " + ec.message());

    StagingFolder staging(to);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < files.size(); ++i) {
      const std::string name = fs::path(files[i]).filename().string();
      if (step && !step(i, files.size(), name)) {
        result.cancelled = true;
        result.error = "Stopped before " + name + "; nothing was changed in " + to;
        return result;
      }
      if (std::any_of(leave.begin(), leave.end(), [&](const std::string& l) { return SameTextNoCase(l, name); }))
        continue;
      const std::string copy = JoinPath(staging.Path(), name);
      if (!CopyFileBlocks(files[i], copy)) throw FileError(files[i] + " is gone: it could not be copied");
      // A file that changed size while it was read is no whole copy.
      if (SizeOf(copy) != SizeOf(files[i])) throw FileError(files[i] + " changed while it was copied");
      names.push_back(name);
      Step("copied " + name);
    }
    std::stable_partition(names.begin(), names.end(), [](const std::string& n) { return !MovesLast(n); });

    // Every copy is whole: the journal says so, and from then on the moves are
    // finished, by this run or the next one, whatever stops this one.
    ReplaceFileAtomically(JoinPath(staging.Path(), kJournal), JoinCrlfLines(names));
    staging.KeepOnFailure(true);
    Step("journal");
    try {
      MoveIntoPlace(staging.Path(), to, names);
    } catch (...) {
      result.pending = true;
      throw;
    }
    staging.KeepOnFailure(false);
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
