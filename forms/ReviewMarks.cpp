#include "forms/ReviewMarks.h"

#include "core/Overrides.h"
#include "core/Udeclare.h"
#include "forms/CellDisplay.h"
#include "forms/CellEntry.h"

namespace {

struct CellPlace {
  int ret = 0;
  int formNo = 0;
  int element = 0;
};

bool PlaceOf(PageView& page, const CellView& cell, CellPlace& place) {
  auto element = CellElementOf(cell);
  place = {page.RetNo(), GetFormNo(page.FormKey()), element.value_or(0)};
  return RetData(place.ret) && place.formNo > 0 && place.element > 0;
}

}  // namespace

bool SetCellReviewMark(PageView& page, CellView& cell, bool on) {
  CellPlace place;
  if (!PlaceOf(page, cell, place)) return false;
  bool marked = IsReviewMarked(place.ret, place.formNo, place.element);
  if (!CommitFocusedCell()) return marked;
  if (IsReturnLocked(place.ret)) {
    TellLocked();
    return marked;
  }
  if (on == marked) return marked;
  if (on) SetReviewMark(place.ret, place.formNo, place.element);
  else ClearReviewMark(place.ret, place.formNo, place.element);
  cell.SetReviewOn(on);
  ShowFormData(page);
  RetData(place.ret)->Modified = true;
  page.RefreshAfterEdit();
  return on;
}

bool ToggleReviewMark(PageView& page, CellView& cell) {
  CellPlace place;
  if (!PlaceOf(page, cell, place)) return false;
  return SetCellReviewMark(page, cell, !IsReviewMarked(place.ret, place.formNo, place.element));
}
