// Maintenance of a data folder's client table: rebuilt from the return files
// of the folder, the returns of one folder merged into another, and the
// table's index tags made again.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/DataBackup.h"

// The tags the re-index makes again, each on the field of its name, and the
// tag by which the client book opens the table.
inline constexpr const char* kReindexTags[] = {"Last_Name", "EF_STATUS", "FILE_NAME", "PRP_STATUS", "UPDATED_DT"};
inline constexpr const char* kCorpNameTag = "Corp_Name";

// The table's own files (table, index, tags), passed over by a run.
bool IsClientTableFile(const std::string& name);
// What the dialogs list: every file of the folder, sorted; empty when the
// folder cannot be listed.
std::vector<std::string> FolderFileNames(const std::string& folder);

struct TableRunResult {
  bool completed = false;  // the run reached its end and its table was written
  bool cancelled = false;
  int rows = 0;            // rows written
  std::string error;       // why it stopped, naming the file
  // Returns the run passed over or could not give their full due, each with
  // why: a run with any is no success.
  std::vector<std::string> skipped;
};

// Builds a new table from the return files of the folder in a hidden table
// beside the old one, written once, and swaps it in only when every file was
// gone through; a cancel or an error keeps the old table. Holds the old
// table's lock meanwhile, so saves by other preparers wait. A return behind a
// password is not opened: its row is kept as the old table has it.
TableRunResult RebuildClientTable(const std::string& folder, const RunStep& step = {});

// What to do with a return whose name the destination folder already holds.
enum class MergeClash { Replace, Skip, Stop };

// Copies each return file of `from` into `to` and writes its row into the
// destination's table (made from the template when missing), the rows in one
// write at the end; files copied before a stop or an error keep their rows.
// A return behind a password is copied whole with the source's row. Every
// question is asked before the destination's table is locked; a return open
// in the destination (here or in another copy) is left alone and named.
// Refused when both name one folder.
TableRunResult MergeDataFolders(const std::string& from, const std::string& to,
                                const std::function<MergeClash(const std::string& name)>& clash,
                                const RunStep& step = {});

// What interrupted runs left in and beside a data folder, dealt with at
// start: backups and restores finished or removed (FinishInterruptedCopies),
// the hidden table of a rebuild that never swapped it in removed.
void TidyDataFolder(const std::string& folder);

struct ReindexResult {
  std::vector<std::string> failed;  // tags that could not be made, with why
  bool corpNameAdded = false;
};
// Drops and makes again the five tags; makes Corp_Name when the table lacks
// it. DbfError when the table cannot be opened.
ReindexResult ReindexClientTable(const std::string& folder);
