// The return window's mouse actions on cells, and the start-up's
// installation of the form engine's own return-window hooks.
#pragma once

#include <Qt>
#include <string>

class CellView;
class PageView;
class QWidget;
class TMyChild;
class TkxEdit;

// A mouse button pressed on a cell of a return window: a left click ticks a
// check box or answers a yes/no cell (ClickCell); other cells only take the
// caret.
void EditBoxMouseDown(TMyChild* window, TkxEdit* cell, Qt::MouseButton button, Qt::KeyboardModifiers shift);

// The right button's cell menu belongs to EditBoxMouseDown too. A double
// click follows a linked cell or opens a pick-list cell's list.
void OnKxEditDblClick(TMyChild* window, TkxEdit* cell);
// The clipboard into the cell at its caret (replacing the selection), kept to
// what the cell's keys would take.
void PasteIntoCell(TkxEdit* cell);
// The pick for a cell of the page: the value to store, or empty.
std::string PickValueForCell(PageView& page, CellView& cell, const std::string& typed = {});
// Opens the form the linked cell leads to; false when none was opened.
bool OpenLinkedForm(PageView& page, CellView& cell);
void FormButtonClick(TMyChild* window, const std::string& buttonName);
// The page's right-button menu.
void ShowFormMenu(TMyChild* window, QWidget* sender);

// Installs into ReturnWindowHooks every handler the form engine has built.
void InstallFormEngineHooks();
