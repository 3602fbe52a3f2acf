// What the form finders decide, apart from their windows: the lines of the
// Find A Form list and of the Forms Explorer, the text searched for, which
// line or catalogue entry a search lands on, and the key a chosen line names;
// and the levels of an indented outline file (the section picker, the
// industry-code picker).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// --- Find A Form ----------------------------------------------------------------

// One line per offered catalogue entry (FormShow), sorted without regard to
// case: FormRlNm in columns 1-10, FormAbrev in 11-80, from 81 the key.
std::vector<std::string> RealFormNameLines();

// The text in capitals; "S1" to "S9" become "S01" to "S09", the way schedule
// names are kept.
std::string FinderText(std::string_view text);

// A line read back to the form it names: the whole key that starts at the
// column (a key of 11 or more characters such as T3INCOME#10 is never cut),
// in capitals, and the element number written after it (0 when none).
struct FinderTarget {
  std::string Key;
  int Element = 0;
};
FinderTarget TargetAtColumn(std::string_view line, int column);
// A Find A Form line: the key from column 81.
inline FinderTarget ListLineTarget(std::string_view line) { return TargetAtColumn(line, 81); }
// A line chosen from the pick list of matches: the line moved right by the
// four-character index FindLinesContaining puts before it.
inline FinderTarget PickedLineTarget(std::string_view line) { return TargetAtColumn(line, 85); }

// What a search found: a form to open, the lines to offer (each with its
// index, as FindLinesContaining makes them), or nothing ("Not found!").
struct FinderResult {
  std::string Key;                    // a form to open at once
  std::vector<std::string> Matches;   // else the lines that contain the text
};
// Find A Form: the first line that begins with the text and names a
// catalogue form; else every line containing the text.
FinderResult FindAFormIn(std::string_view text, const std::vector<std::string>& lines);
// The key a search leads to: the form it found, else the catalogue form of
// the line the preparer picks from its matches ("Not found!" when there are
// none); empty when nothing is chosen.
std::string KeyFoundOrPicked(const FinderResult& found);

// --- copies of a form -----------------------------------------------------------

// The "List of multi-instance forms" of the form named base: one line per
// copy in use, the key whole (a slip's line shows its beneficiary first and
// ends in the key).
std::vector<std::string> MultiCopyLines(int ret, std::string_view base);
// The key a chosen line of that list names.
std::string MultiCopyKey(std::string_view base, std::string_view chosen);

// --- Forms Explorer -------------------------------------------------------------

// The explorer's lists, by FormType; the two hidden ones are not offered.
struct ExplorerGroup {
  const char* Type;
  const char* List;
  const char* Heading;
};
const std::vector<ExplorerGroup>& ExplorerGroups();
// The descriptions offered in the group's list, sorted without regard to case.
std::vector<std::string> ExplorerDescriptions(std::string_view formType);
// The form a listed description leads to: by its first 30 characters, the
// first entry whose description is exactly that, else the first whose
// description begins with it; empty when none.
std::string ExplorerKeyOf(std::string_view description);
// The catalogue key OpenIt opens for a key: the key, else its copy 1; empty
// when the catalogue has neither.
std::string ExplorerOpenKey(std::string_view key);
// The explorer's search: the first catalogue entry whose form name (before
// any "_") equals the text; else the offered lines (FormAbrev padded to 80,
// then the key, sorted) that contain it.
FinderResult FindItIn(std::string_view text);

// Marks toggled in the order they were made.
void ToggleMark(std::vector<std::string>& marked, const std::string& key);

// --- outlines -------------------------------------------------------------------

// A line of an indented outline file: its level (one per leading blank or
// tab, never more than one below the line before) and its text without them.
struct OutlineEntry {
  int Level = 0;
  std::string Text;
};
std::vector<OutlineEntry> OutlineEntries(const std::vector<std::string>& lines);

// The industry code an outline entry holds: its first six characters after
// trimming when they are all digits or "-"; empty for a heading.
std::string IndustryCodeOf(std::string_view entry);
// Whether the text is a code the outline gives back (a six-digit code of
// one of its entries): what an industry-code cell keeps, typed or picked.
bool IsOutlineIndustryCode(const std::vector<std::string>& outline, std::string_view text);

// Whether the form of the key holds data in the return (its present flag):
// the explorer draws such a form in blue.
bool FormUsedInReturn(int ret, std::string_view key);
