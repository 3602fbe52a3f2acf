// The practice's fee schedule: the Fee and FeeAddItem columns of the form
// catalogue table, mirrored in the program folder's Fees.txt, which holds one
// line per row with a fee: name (10), fee (7), additional fee (7), description.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kFeesFile = "Fees.txt";
inline constexpr const char* kSampleFeesFile = "SamplFee.d";

struct FeeRow {
  long RecNo = 0;  // of the catalogue table
  std::string FormName;
  std::string Fee;
  std::string FeeAddItem;
  std::string FormAbrev;
};

// A line of the fee file (cut to 255 characters).
std::string FeeFileLine(const FeeRow& row);
// The name, fee and additional fee of a line, each trimmed.
FeeRow ReadFeeFileLine(std::string_view line);
// The lines of the rows with a fee or an additional fee, sorted as text
// without regard to case.
std::vector<std::string> FeeFileLines(const std::vector<FeeRow>& rows);

// The catalogue table's rows of the folder, in table order; throws when the
// table cannot be read.
std::vector<FeeRow> ReadFeeRows(const std::string& folder);
// Writes the fees of rows whose values differ from the table's, in one batch.
void WriteFeeRows(const std::string& folder, const std::vector<FeeRow>& rows);
// Puts each line's fees on every catalogue row of its form; the names the
// catalogue lacks are returned, in file order ("" for an empty line).
std::vector<std::string> PostFeeLines(const std::string& folder, const std::vector<std::string>& lines);
// The same for lines of another layout: the reader gets the form names the
// catalogue holds (in capitals) besides the line.
using FeeLineReader = std::function<FeeRow(std::string_view line, const std::vector<std::string>& knownNames)>;
std::vector<std::string> PostFeeLinesReadBy(const std::string& folder, const std::vector<std::string>& lines,
                                            const FeeLineReader& read);
// Rewrites the folder's Fees.txt from its catalogue table.
void RewriteFeesFile(const std::string& folder);

// What each start does so that the invoice bills from the first start: a
// folder without Fees.txt (a new install) has the fees of SamplFee.d put on
// the catalogue rows without a fee and Fees.txt written from the catalogue;
// a folder with Fees.txt (the practice's own schedule) has its fees put on
// the rows that differ (a catalogue an install wrote afresh). A fee the
// practice set is never replaced by a sample one; a folder whose catalogue
// already holds its fees is not written. Throws when a file cannot be read
// or the catalogue written.
void SetUpFeeSchedule(const std::string& folder);
