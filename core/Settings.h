// The small one-purpose files of the program folder besides Options.txt: the
// recent-returns list Recent.txt, the print-set files, and the naming of
// backup and form-page folders.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// Recent.txt keeps at most this many returns, newest first.
inline constexpr int kMaxRecentReturns = 32;

// One Recent.txt line: name in columns 1-30, date 31-41, time 42-53, file
// name 54-103, folder from 104. Padding never cuts, except the name.
std::string RecentReturnLine(std::string_view name, std::string_view date, std::string_view time,
                             std::string_view file, std::string_view folder);
// "2:45:10 PM".
std::string RecentTimeText(const std::tm& local);
// Index of the first line naming the same file (columns 54-73 against the
// first 20 characters of the name, case counting); -1 when none.
int FindRecentReturn(std::string_view file, const std::vector<std::string>& lines);
// Puts the line at the top of Recent.txt, dropping the older line of the same
// file and keeping 32 lines at most. A name or folder holding CR or LF would
// split the line: such an entry is not added.
void AddRecentEntry(std::string_view name, std::string_view folder, std::string_view file, const std::tm& when);
// The same for an open return, named by its display name, now.
void AddRecentReturn(int ret, std::string_view folder, std::string_view file);

// The pick list of print templates; the chosen template's print-set file
// name, or empty.
std::string SelectPrintTemplate();
// The print-set file of a template shown as "CRA", "Client", ...; empty for
// anything else.
std::string PrintSetFileOf(std::string_view templateName);
// Copies of the form (the key's base name, compared exactly) in a print set;
// "0" when the form is not listed.
std::string PrintSetCopies(std::string_view key, const std::vector<std::string>& names,
                           const std::vector<std::string>& copies);

// Backup01, Backup02... : the folder after the last backup folder.
std::string NextBackupDir(std::string_view path);

// The developer marker file whose presence in the program folder switches the
// form pages to the subfolder OstrelForms.
inline constexpr std::string_view kFormDesignMarker = "FormDesign.dev";
std::string FormFilesDir();

