// The shared lists loaded once at start-up from the program folder: the
// affected-forms list, the capital-cost rates and the forms tree. The loaders
// only read the files; what the entries mean belongs to the calculations and
// the main window. A missing list file loads as an empty list, except
// CCARATES.D, whose absence is an error.
#pragma once

#include <array>
#include <string>
#include <vector>

// Lines of Affected.D, as read.
extern std::vector<std::string> AffectedList;

// One line of CCARATES.D: the class (columns 1-4, trailing blanks removed)
// and the rate (columns 6-8, as they stand).
struct CCARateEntry {
  std::string Class;
  std::string Rate;
};
inline constexpr std::size_t kCCARateEntries = 50;
// The first 50 lines of CCARATES.D; entries the file does not fill are empty.
extern std::array<CCARateEntry, kCCARateEntries> CCARateTable;

// T5013Boxes.d: the slip box of each worksheet line that has one (box code
// in columns 1-3, the worksheet element as three digits in columns 5-7; the
// rest of a line is the line's caption). Read once: the slips look it up for
// every line of every partner.
struct T5013BoxEntry {
  std::string Box;
  std::string Line;
};
extern std::vector<T5013BoxEntry> T5013BoxTable;
std::vector<T5013BoxEntry> ParseT5013BoxLines(const std::vector<std::string>& lines);
void LoadT5013Boxes();

// Characters 62-76 of each Treeview.d line (15 characters, as read), in line
// order, so the key of a node is the entry at the node's place in the tree.
extern std::vector<std::string> TreeViewKeys;
// The forms tree's lines (Treeview.d without the keys), one a node.
extern std::vector<std::string> TreeViewLines;

// Recalculate the whole return after each change.
extern bool AutoCalc;

// The lines of a list file of the folder (found without regard to case);
// empty when the folder has no such file. Throws FileError when it exists but
// cannot be read.
std::vector<std::string> ReadListFile(const std::string& folder, const std::string& name);

std::vector<std::string> LoadAffectedLines(const std::string& folder);
std::array<CCARateEntry, kCCARateEntries> ParseCCARateLines(const std::vector<std::string>& lines);
// Throws FileError when the program folder has no CCARATES.D or it cannot be read.
void LoadCCARates();

// Treeview.d split into the tree's texts (the first 61 characters of each
// line) and its keys.
struct TreeViewFile {
  std::vector<std::string> Lines;
  std::vector<std::string> Keys;
};
TreeViewFile SplitTreeViewLines(const std::vector<std::string>& lines);

// Start-up: the shared lists, Affected.D, the cell types, CCARATES.D and the
// forms tree of Treeview.d (throws FileError naming the file when Affected.D,
// Treeview.d or CCARATES.D is missing or a file cannot be read). Nothing is
// written into the program folder.
void InitGlobalLists();
void InitCalcSwitches();
void StartupExtras();
void MemGaugeAction();
