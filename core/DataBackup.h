// Backup and restore of a data folder: a flat copy of the files directly in
// one folder into another. The copies go first into a hidden staging folder
// beside the target; only when every one is whole does a journal naming them
// go in beside them, with what the target held under each name then, and then
// they are moved into place (the client table last). A run stopped before the
// journal changed nothing, and its folder is removed by the next run or start;
// a run stopped after it is finished by them, or by the next open or save in
// the target. A file of the target saved after the journal is never replaced:
// it stays, with its row, and the preparer is told its name. A journal naming
// anything but a plain file name moves nothing and its folder is left, named.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Told before each file of a long run (its place from 0, the count and its
// name); false stops the run.
using RunStep = std::function<bool(std::size_t index, std::size_t count, const std::string& name)>;

struct FolderCopyResult {
  bool ok = false;         // every file copied whole and in place
  bool cancelled = false;  // stopped by the step
  std::size_t copied = 0;  // files now in place (0 unless ok)
  std::string error;       // why it failed, naming the file or folder
  // Files of the target saved after the journal was written: kept as they
  // are, their copies not moved in.
  std::vector<std::string> kept;
  // Failed while moving the whole copies into place: the next run (or the
  // next start) finishes the moves.
  bool pending = false;
};

// Copies every regular file directly in `from` (sub-folders left out) into
// `to`, created with its parents when missing; a file of the same name is
// replaced, other files of `to` stay. Refused when both name one folder.
// The files named in `leave` (any case) are left as they are, and so are
// their rows when the client table is copied: the copied table gets the rows
// `to` has for them now (or none, where it has none).
FolderCopyResult CopyFolderFiles(const std::string& from, const std::string& to, const RunStep& step = {},
                                 const std::vector<std::string>& leave = {});

// Finishes (or, without a journal, removes) what runs left beside the
// folders directly inside `parent`; runs still going are not touched. Files
// kept and journals refused or not finished are shown to the preparer.
// Returns how many were dealt with.
int FinishInterruptedCopies(const std::string& parent);

// Before a return is opened or saved in `folder`: a copy into it stopped
// after its journal is finished first (files kept are shown). Nothing when
// the folder may be used; otherwise why not (a copy into it still going in
// another copy of the program, a journal refused or not finished).
std::optional<std::string> CopyPendingInto(const std::string& folder);

// Called after each step of a copy ("copied NAME", "journal", "aside NAME",
// "in NAME"); tests end the process there.
extern std::function<void(std::string_view step)> FolderCopyStepHook;

// The file names CopyFolderFiles would replace in `to`, for the question
// asked before a restore.
std::vector<std::string> FilesReplacedByCopy(const std::string& from, const std::string& to);

// The backup folder a practice starts with: ~/BackupTax/Ostrel-2014.
std::string DefaultBackupDir();
// The first backup's folder when none was taken, else the one after the last.
std::string ProposedBackupDir(const std::string& backUpDir, const std::string& lastBackUpDir);
// The day a folder was last written, "yyyy-mm-dd"; empty when it cannot be had.
std::string FolderDateText(const std::string& folder);
