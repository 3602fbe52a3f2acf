#include "core/ChangeWatch.h"

#include "core/ElementList.h"

namespace {

std::uint64_t Bit(std::size_t at) { return std::uint64_t{1} << (at % 64); }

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

std::uint32_t ChangeWatch::AddMarks(const void* block, const WatchSlot& slot) {
  auto [found, added] = slots_.try_emplace(block, static_cast<std::uint32_t>(marks_.size()));
  if (added) marks_.push_back({block, {}});
  slot.at = found->second;
  return slot.at;
}

const ChangeWatch::Marks* ChangeWatch::FindMarks(const void* block, const WatchSlot& slot) const {
  if (slot.at < marks_.size() && marks_[slot.at].block == block) return &marks_[slot.at];
  auto found = slots_.find(block);
  return found == slots_.end() ? nullptr : &marks_[found->second];
}

bool ChangeWatch::FirstChange(Marks& marks, std::size_t at) {
  Bits& bits = WordOf(marks, at);
  if (bits.changed & Bit(at)) return false;
  bits.changed |= Bit(at);
  return true;
}

bool ChangeWatch::ReadEarly(const Marks& marks, std::size_t at) const {
  const std::size_t word = at / 64;
  if (word >= marks.words.size()) return false;
  const Bits& bits = marks.words[word];
  return ((bits.early | (bits.ownEarly & bits.foreign)) & Bit(at)) != 0;
}

void ChangeWatch::NoteWrite(const ElementList* list, int line, const std::string& before, std::string_view after) {
  if (outer_) outer_->NoteWrite(list, line, before, after);
  if (line < 0 || before == after) return;
  Marks& marks = marks_[MarksOf(list, list->watchSlot_)];
  if (list != ownStore_) WordOf(marks, static_cast<std::size_t>(line)).foreign |= Bit(static_cast<std::size_t>(line));
  if (FirstChange(marks, static_cast<std::size_t>(line))) originals_.push_back({list, line, before});
}

void ChangeWatch::NoteWholeRead(const ElementList* list) {
  if (outerReads_) outerReads_->NoteWholeRead(list);
  Marks& marks = marks_[MarksOf(list, list->watchSlot_)];
  if (list->Count() > 0) WordOf(marks, static_cast<std::size_t>(list->Count() - 1));
  for (Bits& bits : marks.words) bits.early |= ~bits.changed;
}

void ChangeWatch::NoteOwnLoad(const ElementList* list) {
  if (outerReads_) outerReads_->NoteOwnLoad(list);
  Marks& marks = marks_[MarksOf(list, list->watchSlot_)];
  if (list->Count() > 0) WordOf(marks, static_cast<std::size_t>(list->Count() - 1));
  for (Bits& bits : marks.words) bits.ownEarly |= ~bits.changed;
}

void ChangeWatch::NoteFigureWrite(const void* block, const WatchSlot& slot, std::size_t at, const double* value,
                                  double before, double after) {
  if (outer_) outer_->NoteFigureWrite(block, slot, at, value, before, after);
  if (before == after) return;
  const std::uint32_t index = MarksOf(block, slot);
  if (FirstChange(marks_[index], at)) figures_.push_back({index, at, value, before});
}

void ChangeWatch::NoteFlagWrite(const void* block, const WatchSlot& slot, std::size_t at, const unsigned char* value,
                                unsigned char before, unsigned char after) {
  if (outer_) outer_->NoteFlagWrite(block, slot, at, value, before, after);
  if (before == after) return;
  const std::uint32_t index = MarksOf(block, slot);
  if (FirstChange(marks_[index], at)) flags_.push_back({index, at, value, before});
}

bool ChangeWatch::Changed() const {
  for (const Original& original : originals_)
    if (original.list->Text(original.line) != original.text) return true;
  for (const OriginalFigure& figure : figures_)
    if (*figure.value != figure.before) return true;
  for (const OriginalFlag& flag : flags_)
    if (*flag.value != flag.before) return true;
  return false;
}

bool ChangeWatch::ReadStale() const {
  if (!readsWatched_) return false;
  for (const OriginalFigure& figure : figures_)
    if (ReadEarly(marks_[figure.marks], figure.at) && *figure.value != figure.before) return true;
  for (const OriginalFlag& flag : flags_)
    if (ReadEarly(marks_[flag.marks], flag.at) && *flag.value != flag.before) return true;
  for (const Original& original : originals_) {
    const Marks& marks = *FindMarks(original.list, original.list->watchSlot_);  // every changed list has marks
    if (ReadEarly(marks, static_cast<std::size_t>(original.line)) &&
        original.list->Text(original.line) != original.text)
      return true;
  }
  return false;
}

OwnStoreScope::OwnStoreScope(const ElementList* list) : watch_(ElementList::ActiveWatch()) {
  if (!watch_) return;
  before_ = watch_->OwnStore();
  watch_->SetOwnStore(list);
}

OwnStoreScope::~OwnStoreScope() {
  if (watch_) watch_->SetOwnStore(before_);
}
