#include "core/ClientList.h"

#include <algorithm>

#include "core/ClientTable.h"
#include "core/Common.h"
#include "core/SaveAs.h"
#include "platform/AsciiCase.h"
#include "platform/DbfTable.h"
#include "platform/TextCase.h"

namespace {

const std::string kNoValue;

}  // namespace

std::string StatusDescription(std::string_view code) {
  int number = StrToIntSafe(AllTrim(code));
  if (number < 0 || number >= static_cast<int>(kStatusNames.size())) return {};
  return std::string(kStatusNames[static_cast<std::size_t>(number)]);
}

void ClientList::Open(const std::string& folder) {
  DbfTable table = DbfTable::Open(folder, kClientTableName);
  std::vector<std::string> columns;
  std::vector<char> types;
  for (const DbfField& field : table.Fields()) {
    columns.push_back(UpperAscii(field.name));
    types.push_back(field.type);
  }
  columns.emplace_back(kStatusDescrColumn);
  const int status = table.FieldIndex("PRP_STATUS");
  const int name = table.FieldIndex("CORP_NAME");

  std::vector<Row> rows;
  rows.reserve(table.LiveCount());
  for (bool more = table.First(); more; more = table.Next()) {
    Row row;
    row.values.reserve(columns.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
      const std::string& field = table.Fields()[i].name;
      row.values.push_back(types[i] == 'D' ? table.GetDate(field) : table.GetString(field));
    }
    row.values.push_back(status >= 0 ? StatusDescription(row.values[static_cast<std::size_t>(status)]) : "");
    if (name >= 0) row.key = UpperText(row.values[static_cast<std::size_t>(name)]);
    rows.push_back(std::move(row));
  }
  // Ties keep the table's order, as a tag on the name would.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key < b.key; });

  folder_ = folder;
  columns_ = std::move(columns);
  rows_ = std::move(rows);
  fileColumn_ = table.FieldIndex("FILE_NAME");
  statusColumn_ = status;
  open_ = true;
}

void ClientList::Close() {
  open_ = false;
  rows_.clear();
}

int ClientList::ColumnIndex(std::string_view field) const {
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (SameTextNoCase(columns_[i], field)) return static_cast<int>(i);
  return -1;
}

const std::string& ClientList::Value(std::size_t row, int column) const {
  if (row >= rows_.size() || column < 0 || static_cast<std::size_t>(column) >= rows_[row].values.size())
    return kNoValue;
  return rows_[row].values[static_cast<std::size_t>(column)];
}

const std::string& ClientList::Value(std::size_t row, std::string_view field) const {
  return Value(row, ColumnIndex(field));
}

std::size_t ClientList::FindNearest(std::string_view text) const {
  const std::string key = UpperText(text);
  auto at = std::lower_bound(rows_.begin(), rows_.end(), key,
                             [](const Row& row, const std::string& k) { return row.key < k; });
  return static_cast<std::size_t>(at - rows_.begin());
}

bool ClientList::PostEdit(std::size_t row, std::string_view field, std::string_view value) {
  const int column = ColumnIndex(field);
  if (row >= rows_.size() || column < 0 || SameTextNoCase(field, kStatusDescrColumn)) return false;
  std::optional<std::string> stored = EditClientRow(folder_, Value(row, fileColumn_), field, value);
  if (!stored) return false;
  Row& entry = rows_[row];
  entry.values[static_cast<std::size_t>(column)] = *stored;
  if (column == statusColumn_) entry.values.back() = StatusDescription(*stored);
  return true;
}

bool ClientList::DeleteRow(std::size_t row) {
  if (row >= rows_.size()) return false;
  const std::string file = Value(row, fileColumn_);
  if (file.empty()) return false;
  DeleteReturn(folder_, file);
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
  return true;
}
