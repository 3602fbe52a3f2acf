// The rows of a data folder's client table as the client book lists them
// (and the rollover, over last year's folder): read once, in Corp_Name order
// without regard to case, with the preparation status's name beside its code.
// Changes go back to the table one row at a time under its lock.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The calculated column beside PRP_STATUS.
inline constexpr const char* kStatusDescrColumn = "PrpStatusDescr";

// The name of the status whose number is the code's value ("" or garbage is
// 0); empty for a number outside 0 to 7.
std::string StatusDescription(std::string_view code);

class ClientList {
 public:
  // Reads the folder's client table. Throws DbfError (or FileError) when it
  // cannot be read; the list is then unchanged.
  void Open(const std::string& folder);
  void Close();
  bool IsOpen() const { return open_; }
  const std::string& Folder() const { return folder_; }

  // The table's fields in capitals, in the table's order, and the calculated
  // status name after them.
  const std::vector<std::string>& Columns() const { return columns_; }
  // Without regard to case; -1 when the table has no such field.
  int ColumnIndex(std::string_view field) const;

  std::size_t RowCount() const { return rows_.size(); }
  // Trimmed text; dates as "yyyy-mm-dd"; empty for a field the table lacks.
  const std::string& Value(std::size_t row, int column) const;
  const std::string& Value(std::size_t row, std::string_view field) const;

  // The first row whose Corp_Name in capitals is at or after the text in
  // capitals; RowCount() when none is.
  std::size_t FindNearest(std::string_view text) const;

  // Writes one field of the row's record (found by its file name) under the
  // table's lock, and keeps the list in step. False when the record is gone;
  // throws DbfError for a value the field cannot hold (nothing is written).
  bool PostEdit(std::size_t row, std::string_view field, std::string_view value);
  // Deletes the row's return file and its record; the row leaves the list.
  // False when the row has no file name; throws when the deletion fails.
  bool DeleteRow(std::size_t row);

 private:
  struct Row {
    std::string key;  // Corp_Name in capitals
    std::vector<std::string> values;
  };
  std::string folder_;
  bool open_ = false;
  std::vector<std::string> columns_;
  std::vector<Row> rows_;
  int fileColumn_ = -1;
  int statusColumn_ = -1;
};
