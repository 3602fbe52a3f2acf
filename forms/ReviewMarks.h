// Review marks on the cells of a page: the review command on one cell sets or
// clears its mark (the list and its lookups are the return model's: core/
// Overrides.h), shows the page again and marks the return modified. A mark
// belongs to the cell's own element, a table cell's whole element included.
#pragma once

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
