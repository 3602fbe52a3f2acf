// The office's configuration set: a folder holding the options file, the six
// print sets, the forms' print sequence, the fee schedule and the two letter
// templates, written from the program folder by the export and read back into
// it by the import. Each run returns its log, one line per step.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The largest file a set may hold: far above any options file, print set,
// fee schedule or letter template. A larger one, a link or anything but a
// regular file is not imported (nor exported).
inline constexpr std::uint64_t kMaxConfigFileBytes = std::uint64_t{16} << 20;

// Ticked items by their numbers 1 to 8 (index 0 unused).
using ConfigItems = std::array<bool, 9>;

inline constexpr const char* kPrintSetFiles[] = {"RVCANSet.D", "PrepSet.D", "ClintSet.D",
                                                 "Oth1Set.D",  "Oth2Set.D", "Oth3Set.D"};

// One line of each file: print sequence (name 15, sequence 3) and fee
// schedule (name 8, fee 7, additional fee 7, description 30; a longer value is
// written whole and pushes the rest of the line right).
std::string PrintSeqLine(std::string_view formName, std::string_view prnSeq);
std::string FeeLine(std::string_view formName, std::string_view fee, std::string_view feeAdd,
                    std::string_view descr);

struct FeeEntry {
  std::string FormName;
  std::string Fee;
  std::string FeeAddItem;
};
// A fee line as written: a name of 9 or 10 characters (which the writer runs
// into the fee column) is told by the names the catalogue holds, and the two
// columns are read after it.
FeeEntry ReadFeeLine(std::string_view line, const std::vector<std::string>& knownNames);

// The export: creates the folder with its parents, then the ticked items, a
// log line each. A folder, catalogue or text file that fails stops it: the log
// keeps the lines of what was done and ends with kExportStopped and the reason.
inline constexpr const char* kExportStopped = "Export stopped: ";
std::vector<std::string> ExportConfiguration(const std::string& folder, const ConfigItems& items);

// The import from a set's folder. "Directory <folder> does not exist" as the
// one log line when the folder is missing. Catalogue errors of items 4 and 5
// go to the prompter's error box, as the dialog shows them.
std::vector<std::string> ImportConfiguration(const std::string& folder, const ConfigItems& items);

// The default set folder: ~/Ostrel-2014Config.
std::string DefaultConfigFolder();
