#include "core/ElementList.h"

#include <algorithm>

#include "core/ChangeWatch.h"

namespace {
const std::string kEmpty;

auto LineLess = [](const std::pair<int, std::string>& entry, int line) { return entry.first < line; };
}  // namespace

void ElementList::NoteRead(int line) const { readWatch_->NoteRead(this, line); }

void ElementList::NoteWholeRead() const { readWatch_->NoteWholeRead(this); }

const std::string& ElementList::Text(int line) const {
  // Past the last filled line: how a return is read in, line after line.
  if (filled_.empty() || filled_.back().first < line) return kEmpty;
  auto it = std::lower_bound(filled_.begin(), filled_.end(), line, LineLess);
  return (it != filled_.end() && it->first == line) ? it->second : kEmpty;
}

void ElementList::Set(int line, std::string text) {
  if (!HasLine(line)) return;
  if (watch_) watch_->NoteWrite(this, line, Text(line), text);
  // Past the last filled line (how a return is read in, line after line), no search.
  auto it = filled_.empty() || filled_.back().first < line
                ? filled_.end()
                : std::lower_bound(filled_.begin(), filled_.end(), line, LineLess);
  const bool present = it != filled_.end() && it->first == line;
  if (text.empty()) {
    if (present) filled_.erase(it);
  } else if (present) {
    it->second = std::move(text);
  } else {
    // Room for a form's usual lines at once: growing from one line by doubling
    // moves every text several times.
    constexpr std::size_t kFirstRoom = 16;
    if (filled_.capacity() < kFirstRoom) {
      const auto at = it - filled_.begin();
      filled_.reserve(kFirstRoom);
      it = filled_.begin() + at;
    }
    filled_.insert(it, {line, std::move(text)});
  }
}

void ElementList::NoteCleared(int first, int last) const {
  for (const auto& [line, text] : filled_)
    if (line >= first && line <= last) watch_->NoteWrite(this, line, text, {});
}

void ElementList::ClearLines(int first, int last) {
  if (!HasLine(first) || !HasLine(last) || first > last) return;
  if (watch_) NoteCleared(first, last);
  auto from = std::lower_bound(filled_.begin(), filled_.end(), first, LineLess);
  auto to = std::lower_bound(from, filled_.end(), last + 1, LineLess);
  filled_.erase(from, to);
}

void ElementList::GrowTo(int count) {
  if (count > count_) count_ = count;
}
