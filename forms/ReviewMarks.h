// Review marks and locked amounts on the cells of a page. Review marks: the review command on one cell sets or
// clears its mark (the list and its lookups are the return model's: core/
// Overrides.h), shows the page again and marks the return modified. A mark
// belongs to the cell's own element, a table cell's whole element included.
#pragma once

#include <string>
#include <vector>

class CellView;
class PageView;

// Sets the cell's mark when it has none, clears it otherwise; the cell's
// kxReviewOn follows. The edited cell is committed first; nothing changes when
// its text is refused, when the cell holds no element, or on a locked return
// (which is never saved, so a mark would be lost: told to the user). True when
// the cell is marked afterwards.
bool ToggleReviewMark(PageView& page, CellView& cell);
// The same with the state wanted.
bool SetCellReviewMark(PageView& page, CellView& cell, bool on);

// Locked amounts: a cell's amount kept whatever the calculation computes,
// until the preparer removes the lock. Locking commits the edited cell and
// keeps the cell's text; the cell then takes an entry even when the form
// calculates it, and what is typed becomes the locked amount. Refused, with a
// word, on a locked return, on a table cell and on a cell already locked.
// True when the cell is locked afterwards.
bool LockCellAmount(PageView& page, CellView& cell);
// Removes the cell's lock and recalculates, so the cell gets its computed
// amount back. False when the cell held no lock (told) or nothing changed.
bool RemoveCellLock(PageView& page, CellView& cell);
// Removes every lock of the return, form by form, each form recalculated,
// then the return. The number of cells unlocked.
int RemoveReturnLocks(int ret);
// "KEY  (n locked)" for each form of the return that holds a locked amount,
// in form-number order.
std::vector<std::string> LockedFormLines(int ret);
