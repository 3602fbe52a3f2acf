// Backup and restore of a data folder: a flat copy of the files directly in
// one folder into another. The copies go first into a staging folder beside
// the target and are renamed into place only when every one of them is whole;
// a file they replace is kept aside until the last rename succeeded, so a run
// that fails part-way leaves the target exactly as it was.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Told before each file of a long run (its place from 0, the count and its
// name); false stops the run.
using RunStep = std::function<bool(std::size_t index, std::size_t count, const std::string& name)>;

struct FolderCopyResult {
  bool ok = false;         // every file copied whole and in place
  bool cancelled = false;  // stopped by the step
  std::size_t copied = 0;  // files now in place (0 unless ok)
  std::string error;       // why it failed, naming the file or folder
};

// Copies every regular file directly in `from` (sub-folders left out) into
// `to`, created with its parents when missing; a file of the same name is
// replaced, other files of `to` stay. Refused when both name one folder.
FolderCopyResult CopyFolderFiles(const std::string& from, const std::string& to, const RunStep& step = {});

// The file names CopyFolderFiles would replace in `to`, for the question
// asked before a restore.
std::vector<std::string> FilesReplacedByCopy(const std::string& from, const std::string& to);

// The backup folder a practice starts with: ~/BackupTax/Ostrel-2014.
std::string DefaultBackupDir();
// The first backup's folder when none was taken, else the one after the last.
std::string ProposedBackupDir(const std::string& backUpDir, const std::string& lastBackUpDir);
// The day a folder was last written, "yyyy-mm-dd"; empty when it cannot be had.
std::string FolderDateText(const std::string& folder);
