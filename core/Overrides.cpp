#include "core/Overrides.h"

#include <algorithm>

std::vector<OverrideEntry> FieldOverrides;
std::vector<ReviewMarkEntry> ReviewMarks;

namespace {

template <typename Entry>
bool Matches(const Entry& entry, int ret, int formNo, int element) {
  return entry.ReturnNo == ret && entry.FormNo == formNo && entry.ElmNo == element;
}

template <typename Entry>
Entry* FirstMatch(std::vector<Entry>& list, int ret, int formNo, int element) {
  for (Entry& entry : list)
    if (Matches(entry, ret, formNo, element)) return &entry;
  return nullptr;
}

template <typename Entry>
bool AnyMatch(const std::vector<Entry>& list, int ret, int formNo, int element) {
  return std::any_of(list.begin(), list.end(),
                     [&](const Entry& entry) { return Matches(entry, ret, formNo, element); });
}

template <typename Entry, typename Pred>
void RemoveWhere(std::vector<Entry>& list, Pred pred) {
  list.erase(std::remove_if(list.begin(), list.end(), pred), list.end());
}

OverrideEntry& OverrideFor(int ret, int formNo, int element) {
  if (OverrideEntry* entry = FirstMatch(FieldOverrides, ret, formNo, element)) return *entry;
  OverrideEntry entry;
  entry.ReturnNo = static_cast<std::int16_t>(ret);
  entry.FormNo = static_cast<std::int16_t>(formNo);
  entry.ElmNo = element;
  FieldOverrides.push_back(entry);
  return FieldOverrides.back();
}

}  // namespace

bool AddOverride(int ret, int formNo, int element) {
  OverrideFor(ret, formNo, element).Active = 1;
  return true;
}

bool SetOverrideValue(int ret, int formNo, int element, std::string_view text) {
  OverrideEntry& entry = OverrideFor(ret, formNo, element);
  entry.Text.assign(text.substr(0, kOverrideTextWidth));
  entry.Active = 1;
  return true;
}

void RemoveOverride(int ret, int formNo, int element) {
  RemoveWhere(FieldOverrides, [&](const OverrideEntry& e) { return Matches(e, ret, formNo, element); });
}

bool IsOverridden(int ret, int formNo, int element) { return AnyMatch(FieldOverrides, ret, formNo, element); }

void ClearReturnOverrides(int ret) {
  RemoveWhere(FieldOverrides, [ret](const OverrideEntry& e) { return e.ReturnNo == ret; });
}

bool SetReviewMark(int ret, int formNo, int element) {
  if (ReviewMarkEntry* entry = FirstMatch(ReviewMarks, ret, formNo, element)) {
    entry->Active = 1;
    return true;
  }
  ReviewMarkEntry entry;
  entry.ReturnNo = static_cast<std::int16_t>(ret);
  entry.FormNo = static_cast<std::int16_t>(formNo);
  entry.ElmNo = element;
  ReviewMarks.push_back(entry);
  return true;
}

void ClearReviewMark(int ret, int formNo, int element) {
  RemoveWhere(ReviewMarks, [&](const ReviewMarkEntry& e) { return Matches(e, ret, formNo, element); });
}

bool IsReviewMarked(int ret, int formNo, int element) { return AnyMatch(ReviewMarks, ret, formNo, element); }

bool FormHasReviewMark(int ret, int formNo) {
  return std::any_of(ReviewMarks.begin(), ReviewMarks.end(),
                     [&](const ReviewMarkEntry& e) { return e.ReturnNo == ret && e.FormNo == formNo; });
}

void ClearReturnMarks(int ret) {
  RemoveWhere(ReviewMarks, [ret](const ReviewMarkEntry& e) { return e.ReturnNo == ret; });
}
