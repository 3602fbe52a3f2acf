#include "core/ElementList.h"

#include <algorithm>

namespace {
const std::string kEmpty;

auto LineLess = [](const std::pair<int, std::string>& entry, int line) { return entry.first < line; };
}  // namespace

const std::string& ElementList::Get(int line) const {
  auto it = std::lower_bound(filled_.begin(), filled_.end(), line, LineLess);
  return (it != filled_.end() && it->first == line) ? it->second : kEmpty;
}

void ElementList::Set(int line, std::string text) {
  if (!HasLine(line)) return;
  auto it = std::lower_bound(filled_.begin(), filled_.end(), line, LineLess);
  bool present = it != filled_.end() && it->first == line;
  if (text.empty()) {
    if (present) filled_.erase(it);
  } else if (present) {
    it->second = std::move(text);
  } else {
    filled_.insert(it, {line, std::move(text)});
  }
}

void ElementList::ClearLines(int first, int last) {
  if (!HasLine(first) || !HasLine(last) || first > last) return;
  auto from = std::lower_bound(filled_.begin(), filled_.end(), first, LineLess);
  auto to = std::lower_bound(from, filled_.end(), last + 1, LineLess);
  filled_.erase(from, to);
}

void ElementList::GrowTo(int count) {
  if (count > count_) count_ = count;
}
