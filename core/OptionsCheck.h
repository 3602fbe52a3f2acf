// What the options dialog keeps and checks, without its window: the keys it
// writes in the order it writes them, the checks run before a save, and the
// new options file, which keeps the lines of every key the dialog does not own.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

enum class OptionControl { Text, Flag, Combo };

struct OptionsDialogKey {
  std::string_view key;  // as the dialog writes it
  OptionControl control;
};
// In the order the dialog writes them.
const std::vector<OptionsDialogKey>& OptionsDialogKeys();

// The dialog's values by key (spelled as OptionsDialogKeys): texts as typed,
// flags "X" or empty.
using OptionsForm = std::map<std::string, std::string, std::less<>>;

// The form filled from the options file's lines, with the fallbacks an empty
// box gets when the dialog opens.
OptionsForm OptionsFormFromLines(const std::vector<std::string>& lines, int defaultZoom,
                                 const std::string& defaultBackupDir);

// The first failed check: its message (already shown) and the key of the
// control to focus (empty for none). ok is true when every check passed.
struct OptionsCheckResult {
  bool ok = true;
  std::string focusKey;
};
// Runs the checks in the dialog's order and puts the preparer's postal code,
// telephone and fax numbers and transmitter number into their stored shape
// ("M5H 2N2", "555-0199", the 6 digits without "MM"); asks through the prompter before
// creating a folder. A folder that cannot be made or given its client table
// fails with its reason shown; one the user declined to make leaves the other
// folders unchecked and the checks go on.
OptionsCheckResult ValidateOptions(OptionsForm& form);

// Folder check of one path: the program folder (compared as real paths) is
// refused; a missing folder is created after the user's Yes. True when the
// path may be kept.
bool EditDirectory(const std::string& path);

// The new file: the dialog's keys in their order, then every other line of
// the old file as it stood, so keys the dialog does not show survive a save.
std::vector<std::string> OptionsFileLines(const OptionsForm& form, const std::vector<std::string>& oldLines);

// Writes the options file under its lock, reloads the options and rewrites
// DIRS.d. Throws FileError; the file, the options and DIRS.d are then as
// they were.
void SaveOptionsToFile(const OptionsForm& form);

// "1" to "3" chosen from the colour list: the colour number, empty to keep.
std::string ColourChoice(std::string_view chosenLine);
