// The client table of a data folder (CLIENTS.DBF with its tag file): one row
// per return file of the folder, keyed by the file name in capitals; and the
// routines that create, check, copy and move data folders and their returns.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DbfTable;
struct DbfField;

// The table every data folder holds, its template in the program folder, and
// the tag that finds a row by file name.
inline constexpr const char* kClientTableName = "CLIENTS.DBF";
inline constexpr const char* kClientTemplateName = "Clients.DBF";
inline constexpr const char* kClientTagsName = "Clients.TGS";
inline constexpr const char* kClientFileTag = "FILE_NAME";

// The template's columns. File_Name holds the 50 characters a return's file
// name may have, so no two returns share a row.
const std::vector<DbfField>& ClientTableFields();
// Writes the empty template pair (table and tag file) into the folder.
void WriteClientTemplate(const std::string& folder);

// A return slot taken for one file of a run: the current return number is put
// back and the slot released however the run ends.
class TemporaryReturn {
 public:
  explicit TemporaryReturn(int ret);
  ~TemporaryReturn();
  TemporaryReturn(const TemporaryReturn&) = delete;
  TemporaryReturn& operator=(const TemporaryReturn&) = delete;

 private:
  int ret_;
  int previous_;
  std::function<void()> auditButton_;
};

// Writes the return's row into the folder's client table, holding the table's
// lock from the read to the write, so saves by several preparers at once each
// keep their row. Throws DbfError when the table cannot be opened or written,
// when it lies in the program folder, or when its File_Name column is too
// narrow for the name (two names would share a row); the table is then unchanged.
// underLock runs once the lock is held, before the row is written: the return
// file written there and its row are one change to every other preparer;
// onRowFailure runs, still under the lock, when the row cannot be written.
int UpdateClientRecord(int ret, const std::string& folder, const std::string& file,
                       const std::function<void()>& underLock = {}, const std::function<void()>& onRowFailure = {});
// The folder's table held for a change (its lock taken), in File_Name order,
// the tag made when missing.
DbfTable OpenClientTable(const std::string& folder);
// A row of one client table appended to another, field by field by name.
void CopyClientRow(const DbfTable& from, DbfTable& to);
// The file's row of the folder's table, positioned; nothing without one (or
// without a table that can be read).
std::optional<DbfTable> ClientRowOf(const std::string& folder, const std::string& name);
// The same row written into a table the caller holds (a rebuild's or a merge's
// batch); the table is put in File_Name order.
void WriteClientRow(DbfTable& table, int ret, const std::string& file);
// Copies the print record of the return (STATUS 4, 8, 9, 10) into the row of
// the file, under the table's lock; false when the folder has no table or the
// table no such row (nothing is added). Throws DbfError when it cannot be written.
bool RecordPrintInClientRow(int ret, const std::string& folder, const std::string& file);
// Writes one field of the file's row under the table's lock and gives the
// value as the table holds it (cut to the field's width, a number in its
// format); nothing when the folder has no such row. Throws DbfError for a
// value the field cannot hold (the row is then unchanged) or when the table
// cannot be written.
std::optional<std::string> EditClientRow(const std::string& folder, const std::string& file, std::string_view field,
                   std::string_view value);
// Deletes the return file and its row(s); true when a row was deleted. Nothing
// is deleted in the program folder.
bool DeleteReturn(const std::string& folder, const std::string& file);
// Copies the client table (and its tags) between folders, creating the target
// folder. The program folder's template is written first when it is missing.
bool CopyClientTable(const std::string& fromFolder, const std::string& toFolder);
// An absolute path (a relative one depends on where the program runs).
bool IsFullFolderPath(const std::string& folder);
// Mode "C" copies, "M" moves a return file to another data folder and writes
// its row there. Refused (false, with a message) into the program folder, for
// a move out of it, onto itself and into a folder that is no full path. The
// return is read from the source first; a failed copy or row leaves the
// destination as it was, and a move removes the source only after both.
bool CopyReturnToDir(const std::string& mode, const std::string& fromFolder, const std::string& toFolder,
                     const std::string& file);

// The default data folder: "Data" in the user's data folder (UserDataFolder).
std::string DefaultDataFolder();
void EnsureDefaultDataDir();
bool CheckDataFolder(const std::string& folder);
// Asks for a new data folder (the default one offered) and makes it with its
// client table; the folder made, or empty when cancelled or refused (told).
std::string AskCreateDataDir();
// 0 created; -1 exists; -2 holds a client table; -3 cannot be created; -4 the
// client table cannot be copied into it; -5 not a full path below the root.
int CreateDataDir(const std::string& programDir, const std::string& folder);

// Both name one folder (the same directory, whatever the spelling or links).
bool SameFolder(const std::string& a, const std::string& b);
// Nothing is saved, copied or moved into the program folder: true, after
// telling the user what cannot be done and why, when the folder is it.
bool RefuseProgramFolder(const std::string& folder, const std::string& what);
