// What a pass of an order did to the return: whether anything changed, and
// whether another pass could change it again.
//
// While a watch is installed, every element list reports each write to it,
// and the watch keeps the text a line held before its first change. A line
// written over and back again counts as unchanged, so an order that blanks its
// forms and fills them again is unchanged when it fills them alike. Cheaper
// than hashing the whole return before and after: only the lines that change
// cost anything.
//
// A watch that also watches reads tells whether the pass settled the return,
// changed or not. A pass that ran again would run every calculation on what
// the one before read, but for the lines (and figures) it read before any
// calculation of the pass wrote them: those it would read as the pass left
// them. When every such line ends the pass with the text it was read with, the
// next pass reads what this one read, writes what this one wrote, and changes
// nothing. A line read before it changed and changed afterwards is a stale
// read: the pass must run again.
//
// A form's calculation loads its own page whole. What it computes there it
// computes afresh on each run, so the page it loads is no read of those lines;
// a line of it that something else writes later in the pass (another form's
// calculation, a step of the order) is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ElementList.h"

class ChangeWatch {
 public:
  // Installed on the element lists until destroyed; a watch installed while
  // another is passes every write (and read) on to it as well.
  ChangeWatch();
  ~ChangeWatch();
  ChangeWatch(const ChangeWatch&) = delete;
  ChangeWatch& operator=(const ChangeWatch&) = delete;

  // From now on, the reads of the element lists and of the noted figures too.
  void WatchReads();

  // Some element, figure or flag holds another value than when the watch began.
  bool Changed() const;
  // Something read before it changed ends with another value than it was read
  // with (always false unless reads are watched).
  bool ReadStale() const;

  // Called by the element lists.
  void NoteWrite(const ElementList* list, int line, const std::string& before, std::string_view after);
  void NoteRead(const ElementList* list, int line) {
    if (outerReads_) outerReads_->NoteRead(list, line);
    if (line < 0) return;
    const auto at = static_cast<std::size_t>(line);
    Bits& bits = WordOf(marks_[MarksOf(list, list->watchSlot_)], at);
    const std::uint64_t bit = std::uint64_t{1} << (at % 64);
    if (!(bits.changed & bit)) bits.early |= bit;
  }
  // Every line read at once: a reader walked the list's filled lines.
  void NoteWholeRead(const ElementList* list);
  // A form's calculation loaded its own page, and stores it (below).
  void NoteOwnLoad(const ElementList* list);
  void SetOwnStore(const ElementList* list) { ownStore_ = list; }
  const ElementList* OwnStore() const { return ownStore_; }

  // A figure or a flag kept beside the lists (a return's running totals, its
  // forms in use): the block, its slot, the place in it and the value.
  void NoteFigureRead(const void* block, const WatchSlot& slot, std::size_t at) {
    if (outerReads_) outerReads_->NoteFigureRead(block, slot, at);
    Bits& bits = WordOf(marks_[MarksOf(block, slot)], at);
    const std::uint64_t bit = std::uint64_t{1} << (at % 64);
    if (!(bits.changed & bit)) bits.early |= bit;
  }
  void NoteFigureWrite(const void* block, const WatchSlot& slot, std::size_t at, const double* value, double before,
                       double after);
  void NoteFlagWrite(const void* block, const WatchSlot& slot, std::size_t at, const unsigned char* value,
                     unsigned char before, unsigned char after);

 private:
  // 64 places of a block, a bit each, side by side so that a read finds
  // what it needs in one place.
  struct Bits {
    std::uint64_t changed = 0;   // first change seen (its value kept)
    std::uint64_t early = 0;     // read before any change
    std::uint64_t ownEarly = 0;  // loaded by its own form's calculation before any change
    std::uint64_t foreign = 0;   // changed by other than its own form's calculation
  };
  struct Marks {
    const void* block;
    std::vector<Bits> words;
  };
  static Bits& WordOf(Marks& marks, std::size_t at) {
    const std::size_t word = at / 64;
    if (word >= marks.words.size()) marks.words.resize(word + 1);
    return marks.words[word];
  }
  struct Original {
    const ElementList* list;
    int line;
    std::string text;
  };
  struct OriginalFigure {
    std::uint32_t marks;
    std::size_t at;
    const double* value;
    double before;
  };
  struct OriginalFlag {
    std::uint32_t marks;
    std::size_t at;
    const unsigned char* value;
    unsigned char before;
  };

  std::uint32_t MarksOf(const void* block, const WatchSlot& slot) {
    if (slot.at < marks_.size() && marks_[slot.at].block == block) return slot.at;
    return AddMarks(block, slot);
  }
  std::uint32_t AddMarks(const void* block, const WatchSlot& slot);
  const Marks* FindMarks(const void* block, const WatchSlot& slot) const;
  // Notes a first change of place `at`; false when it changed before.
  bool FirstChange(Marks& marks, std::size_t at);
  bool ReadEarly(const Marks& marks, std::size_t at) const;

  std::vector<Marks> marks_;
  std::unordered_map<const void*, std::uint32_t> slots_;  // when the block's slot mark is another watch's
  std::vector<Original> originals_;
  std::vector<OriginalFigure> figures_;
  std::vector<OriginalFlag> flags_;
  const ElementList* ownStore_ = nullptr;
  bool readsWatched_ = false;

  ChangeWatch* outer_;
  ChangeWatch* outerReads_ = nullptr;
};

namespace change_watch_detail {
inline ChangeWatch* ReadWatch() { return ElementList::ActiveReadWatch(); }
inline ChangeWatch* WriteWatch() { return ElementList::ActiveWatch(); }
}  // namespace change_watch_detail

// One place of a watched block, as an array's element: read on conversion,
// written on assignment (and, for figures, on adding).
template <typename Block, typename Value>
class WatchedPlace {
 public:
  WatchedPlace(Block* block, std::size_t at) : block_(block), at_(at) {}
  operator Value() const { return block_->Get(at_); }
  WatchedPlace& operator=(Value value) {
    block_->Set(at_, value);
    return *this;
  }
  WatchedPlace& operator=(const WatchedPlace& other) { return *this = static_cast<Value>(other); }
  WatchedPlace& operator+=(Value amount) {
    block_->Add(at_, amount);
    return *this;
  }

 private:
  Block* block_;
  std::size_t at_;
};

// Figures the watch sees read and written, as element lists are: each read
// through Get, each write through Set or Add.
template <std::size_t N>
class WatchedFigures {
 public:
  using Figure = WatchedPlace<WatchedFigures, double>;

  static constexpr std::size_t size() { return N; }
  Figure operator[](std::size_t at) { return {this, at}; }
  double operator[](std::size_t at) const { return Get(at); }
  double Get(std::size_t at) const {
    if (ChangeWatch* watch = change_watch_detail::ReadWatch()) watch->NoteFigureRead(this, slot_, at);
    return values_[at];
  }
  void Set(std::size_t at, double value) {
    if (ChangeWatch* watch = change_watch_detail::WriteWatch())
      watch->NoteFigureWrite(this, slot_, at, &values_[at], values_[at], value);
    values_[at] = value;
  }
  void Add(std::size_t at, double amount) { Set(at, values_[at] + amount); }
  void fill(double value) {
    for (std::size_t at = 0; at < N; ++at) Set(at, value);
  }

 private:
  double values_[N] = {};
  WatchSlot slot_;
};

// Yes-or-no flags by number, seen by the watch as figures are (a return's
// forms in use). Growing keeps every flag where it is.
class WatchedFlags {
 public:
  using Flag = WatchedPlace<WatchedFlags, bool>;

  std::size_t size() const { return values_.size(); }
  void resize(std::size_t count, bool value = false) { values_.resize(count, value ? 1 : 0); }
  Flag operator[](std::size_t at) { return {this, at}; }
  bool operator[](std::size_t at) const { return Get(at); }
  bool Get(std::size_t at) const {
    if (ChangeWatch* watch = change_watch_detail::ReadWatch()) watch->NoteFigureRead(this, slot_, at);
    return values_[at] != 0;
  }
  void Set(std::size_t at, bool value) {
    const unsigned char now = value ? 1 : 0;
    if (ChangeWatch* watch = change_watch_detail::WriteWatch())
      watch->NoteFlagWrite(this, slot_, at, &values_[at], values_[at], now);
    values_[at] = now;
  }

 private:
  std::deque<unsigned char> values_;
  WatchSlot slot_;
};

// While it lives, the writes to the list are its own form's calculation's.
class OwnStoreScope {
 public:
  explicit OwnStoreScope(const ElementList* list);
  ~OwnStoreScope();
  OwnStoreScope(const OwnStoreScope&) = delete;
  OwnStoreScope& operator=(const OwnStoreScope&) = delete;

 private:
  ChangeWatch* watch_;
  const ElementList* before_ = nullptr;
};

