// Pick lists and linked forms, below the window: which lines a cell offers,
// how much of the chosen line the cell keeps (and what else the line fills),
// the form a linked cell leads to, and the size of the pick-list dialog.
// The dialog itself is reached through UserPrompt().PickList.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The lines a cell offers and the dialog's caption.
struct PickListLines {
  std::vector<std::string> Items;
  std::string Caption = "Valid entries";
  // The list's name as the preparer is told it (its file, or what its lines
  // are); empty when no rule names the cell.
  std::string Name;
};

// The industry-code picker (the window installs it); it answers the chosen
// six-digit code or empty.
extern std::function<std::string()> IndustryCodePicker;

// Fills the list for the cell. For element 2 of T5013FIN the industry-code
// picker is shown instead and value gets its choice; otherwise value stays
// empty. A named list file missing from the program folder throws FileError.
void FillPickList(int ret, std::string_view formKey, int element, PickListLines& list, std::string& value);

// The part of a chosen line that the cell keeps, and the values the same line
// puts into other elements of the same form copy.
struct TrimmedPick {
  std::string Value;
  std::vector<std::pair<int, std::string>> SideValues;
};
TrimmedPick TrimPickedValue(std::string_view formKey, int element, const std::string& pickedLine);

// Forms whose cells never open a pick list.
bool PickListRefused(std::string_view formKey);

// The pick for one cell of a form copy of the return: the chosen value,
// trimmed (empty when nothing was chosen). Side values go into the same
// return and form copy, never into a locked return.
// The search a cell's key starts in the pick-list dialog the cell opens, and
// the name the dialog gives its list when a search finds nothing: set for
// that one dialog by GetValueFromList, empty otherwise.
struct PickSearch {
  std::string Text;
  std::string ListName;
};
extern PickSearch CellPickSearch;

// The key typed to open the list, when one was, starts the dialog's search.
std::string GetValueFromList(int ret, std::string_view formKey, int element, std::string_view typed = {});

// The line a search of the pick list lands on: a line whose code (the text
// before its first blank) is the search, else the first line that begins
// with it, both without regard to case; -1 when none or the search is empty.
int PickSearchLine(const std::vector<std::string>& items, std::string_view search);

// A link target "KEY/25" split into its key and element (0 when none or not
// a number).
void SplitLinkTarget(std::string_view text, std::string& target, int& elmNo);

struct LinkedForm {
  std::string Key;  // empty: no link or nothing chosen
  int Element = 0;
};
// The form a linked cell leads to (LINKLIST.D of the program folder). With
// several targets the preparer chooses one; "?PRVT3" is the provincial form
// of the return's province.
LinkedForm GetLinkedForm(int ret, std::string_view formKey, int element);

// The pick-list dialog's size for its lines and caption on a screen of the
// given height.
struct DialogSize {
  int Width = 0;
  int Height = 0;
};
DialogSize PopListDialogSize(const std::vector<std::string>& items, std::string_view caption, int screenHeight);
// The chosen line as the dialog answers it: trimmed, at most 120 characters.
std::string PopResultOf(std::string_view line);
