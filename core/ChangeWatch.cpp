#include "core/ChangeWatch.h"


#include "core/ElementList.h"

namespace {

bool HasBit(const std::vector<std::uint64_t>& bits, int line) {
  const auto word = static_cast<std::size_t>(line) / 64;
  return word < bits.size() && ((bits[word] >> (line % 64)) & 1U);
}

void SetBit(std::vector<std::uint64_t>& bits, int line) {
  const auto word = static_cast<std::size_t>(line) / 64;
  if (word >= bits.size()) bits.resize(word + 1, 0);
  bits[word] |= std::uint64_t{1} << (line % 64);
}

// Marks every line of a list of `count` lines that has not changed yet.
void SetUnchanged(std::vector<std::uint64_t>& bits, const std::vector<std::uint64_t>& changed, int count) {
  const auto words = (static_cast<std::size_t>(count) + 63) / 64;
  if (bits.size() < words) bits.resize(words, 0);
  for (std::size_t word = 0; word < words; ++word)
    bits[word] |= ~(word < changed.size() ? changed[word] : 0);
}

}  // namespace

ChangeWatch::ChangeWatch() : outer_(ElementList::ActiveWatch()) { ElementList::SetWatch(this); }

ChangeWatch::~ChangeWatch() {
  ElementList::SetWatch(outer_);
  if (readsWatched_) ElementList::SetReadWatch(outerReads_);
}

void ChangeWatch::WatchReads() {
  if (readsWatched_) return;
  readsWatched_ = true;
  outerReads_ = ElementList::ActiveReadWatch();
  ElementList::SetReadWatch(this);
}

// A list's slot is marked on the list itself: a watch finds it without a
// search, unless another watch marked the list since.
ChangeWatch::Lines& ChangeWatch::LinesOf(const ElementList* list) {
  std::uint32_t slot = list->watchSlot_;
  if (slot < lists_.size() && lists_[slot].list == list) return lists_[slot];
  auto [found, added] = slots_.try_emplace(list, static_cast<std::uint32_t>(lists_.size()));
  if (added) lists_.push_back({list, {}, {}, {}, {}});
  slot = found->second;
  list->watchSlot_ = slot;
  return lists_[slot];
}

const ChangeWatch::Lines* ChangeWatch::FindLines(const ElementList* list) const {
  const std::uint32_t slot = list->watchSlot_;
  if (slot < lists_.size() && lists_[slot].list == list) return &lists_[slot];
  auto found = slots_.find(list);
  return found == slots_.end() ? nullptr : &lists_[found->second];
}

void ChangeWatch::NoteWrite(const ElementList* list, int line, const std::string& before, std::string_view after) {
  if (outer_) outer_->NoteWrite(list, line, before, after);
  if (line < 0 || before == after) return;
  Lines& lines = LinesOf(list);
  if (list != ownStore_) SetBit(lines.foreign, line);
  if (HasBit(lines.changed, line)) return;
  SetBit(lines.changed, line);
  originals_.push_back({list, line, before});
}

void ChangeWatch::NoteRead(const ElementList* list, int line) {
  if (outerReads_) outerReads_->NoteRead(list, line);
  if (line < 0) return;
  Lines& lines = LinesOf(list);
  if (!HasBit(lines.changed, line)) SetBit(lines.early, line);
}

void ChangeWatch::NoteWholeRead(const ElementList* list) {
  if (outerReads_) outerReads_->NoteWholeRead(list);
  Lines& lines = LinesOf(list);
  SetUnchanged(lines.early, lines.changed, list->Count());
}

void ChangeWatch::NoteOwnLoad(const ElementList* list) {
  if (outerReads_) outerReads_->NoteOwnLoad(list);
  Lines& lines = LinesOf(list);
  SetUnchanged(lines.ownEarly, lines.changed, list->Count());
}

void ChangeWatch::NoteFigureRead(const double* figure) {
  if (outerReads_) outerReads_->NoteFigureRead(figure);
  Figure& noted = figures_[figure];
  if (!noted.changed) noted.readEarly = true;
}

void ChangeWatch::NoteFigureWrite(const double* figure, double before, double after) {
  if (outer_) outer_->NoteFigureWrite(figure, before, after);
  if (before == after) return;
  Figure& noted = figures_[figure];
  if (noted.changed) return;
  noted.changed = true;
  noted.before = before;
}

bool ChangeWatch::Changed() const {
  for (const Original& original : originals_)
    if (original.list->Text(original.line) != original.text) return true;
  for (const auto& [figure, noted] : figures_)
    if (noted.changed && *figure != noted.before) return true;
  return false;
}

std::vector<std::pair<const ElementList*, int>> ChangeWatch::StaleLines() const {
  std::vector<std::pair<const ElementList*, int>> stale;
  if (!readsWatched_) return stale;
  for (const Original& original : originals_) {
    const Lines& lines = *FindLines(original.list);  // every changed list has its lines
    const bool read = HasBit(lines.early, original.line) ||
                      (HasBit(lines.ownEarly, original.line) && HasBit(lines.foreign, original.line));
    if (read && original.list->Text(original.line) != original.text) stale.emplace_back(original.list, original.line);
  }
  return stale;
}

bool ChangeWatch::ReadStale() const {
  if (!readsWatched_) return false;
  for (const auto& [figure, noted] : figures_)
    if (noted.readEarly && noted.changed && *figure != noted.before) return true;
  return !StaleLines().empty();
}

namespace change_watch_detail {
ChangeWatch* ReadWatch() { return ElementList::ActiveReadWatch(); }
ChangeWatch* WriteWatch() { return ElementList::ActiveWatch(); }
}  // namespace change_watch_detail

OwnStoreScope::OwnStoreScope(const ElementList* list) : watch_(ElementList::ActiveWatch()) {
  if (!watch_) return;
  before_ = watch_->OwnStore();
  watch_->SetOwnStore(list);
}

OwnStoreScope::~OwnStoreScope() {
  if (watch_) watch_->SetOwnStore(before_);
}
