// Showing a form of an open return: OpenFormFNo is the one way in. It finds
// the form's page file, prepares the form's elements and then creates the
// return's window, adds a tab, replaces the page inside a tab (another page
// of the same form copy) or brings the tab to the front; every way ends with
// the form calculated, its cells filled and one cell focused. Also the copies
// of multi-copy forms ("#n" keys) and closing a tab.
#pragma once

#include <string>
#include <string_view>

class QTabWidget;
class TImage;
class TkxScrollBox;
class TMyChild;

// Shows the form (element 0: the form's cursor position). False when nothing
// was shown: no such return, form or page file, a failure (told to the user),
// or an edited cell whose text was refused.
bool OpenFormFNo(int ret, int formNo, int element);
// Installs OpenFormFNo as the data model's ShellHooks.OpenFormFNo.
void InstallOpenFormHook();

// The tab of the same form copy (pages of one copy share a tab); -1 when none.
int FindFormTab(std::string_view key, const QTabWidget* pageControl);
// CursorPos of the catalogue's first entry of the key's base name.
int FormCursorPos(std::string_view key);
// Scrolls the cell of the element (1 for element 0) of the key's page into
// view and gives it the focus; nothing when there is no such cell.
void FocusCell(TMyChild* window, const std::string& key, int element);

// The transparent picture over the page's labels and shapes (beneath its
// cells and buttons) that takes the clicks on the page for the window.
TImage* AddPageBackground(TkxScrollBox* box);
TImage* FindBackgroundImage(const TkxScrollBox* box);
// Sizes it to the page and puts it back beneath the windowed controls.
void RaisePageBackground(TkxScrollBox* box);

// The next or previous copy of a multi-copy form (a further copy is added to
// the catalogue when needed).
void ShowNextInst(const std::string& key);
void ShowPrevInst(const std::string& key);
// The same, only for a copy key that is not a page of a paged form.
void NextInstanceAtEnd(const std::string& key);
void PrevInstanceAtTop(const std::string& key);

// Closes the shown tab of the active return window (never its last tab).
void CloseActiveForm();

// A new page container for the key, its page file read into it, wired to
// the window and coloured for the return; problem names what stopped the
// reading (empty when the file was read whole; the container then holds what
// was read before the problem).
// With a container given, the page is read into it instead.
TkxScrollBox* BuildFormPage(TMyChild* window, int ret, const std::string& key, const std::string& path,
                            std::string& problem, TkxScrollBox* into = nullptr);
