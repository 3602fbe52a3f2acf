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
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ElementList;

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

  // Some element holds another text than it did when the watch began.
  bool Changed() const;
  // Something read before it changed ends with another text or other figures
  // than it was read with (always false unless reads are watched).
  bool ReadStale() const;
  // The lines of ReadStale, for a message or a test.
  std::vector<std::pair<const ElementList*, int>> StaleLines() const;

  // Called by the element lists.
  void NoteWrite(const ElementList* list, int line, const std::string& before, std::string_view after);
  void NoteRead(const ElementList* list, int line);
  // Every line read at once: a reader walked the list's filled lines.
  void NoteWholeRead(const ElementList* list);
  // A form's calculation loaded its own page, and stores it (below).
  void NoteOwnLoad(const ElementList* list);
  void SetOwnStore(const ElementList* list) { ownStore_ = list; }
  const ElementList* OwnStore() const { return ownStore_; }

  // A figure kept beside the lists (a return's running totals), by its address.
  void NoteFigureRead(const double* figure);
  void NoteFigureWrite(const double* figure, double before, double after);

 private:
  struct Lines {
    const ElementList* list;
    std::vector<std::uint64_t> changed;   // first change seen (its text kept)
    std::vector<std::uint64_t> early;     // read before any change
    std::vector<std::uint64_t> ownEarly;  // loaded by its own form's calculation before any change
    std::vector<std::uint64_t> foreign;   // changed by other than its own form's calculation
  };
  struct Original {
    const ElementList* list;
    int line;
    std::string text;
  };
  struct Figure {
    bool readEarly = false;
    bool changed = false;
    double before = 0;  // as before its first change
  };

  Lines& LinesOf(const ElementList* list);
  const Lines* FindLines(const ElementList* list) const;

  std::vector<Lines> lists_;
  std::unordered_map<const ElementList*, std::uint32_t> slots_;  // when the list's own slot mark is another watch's
  std::vector<Original> originals_;
  std::unordered_map<const double*, Figure> figures_;
  const ElementList* ownStore_ = nullptr;
  bool readsWatched_ = false;

  ChangeWatch* outer_;
  ChangeWatch* outerReads_ = nullptr;
};

// Figures the watch sees read and written, as element lists are: each read
// through Get, each write through Set or Add.
template <std::size_t N>
class WatchedFigures {
 public:
  // As an array's element: read on conversion, written on assignment.
  class Figure {
   public:
    Figure(WatchedFigures* figures, std::size_t at) : figures_(figures), at_(at) {}
    operator double() const { return figures_->Get(at_); }
    Figure& operator=(double value) {
      figures_->Set(at_, value);
      return *this;
    }
    Figure& operator+=(double amount) {
      figures_->Add(at_, amount);
      return *this;
    }

   private:
    WatchedFigures* figures_;
    std::size_t at_;
  };

  static constexpr std::size_t size() { return N; }
  Figure operator[](std::size_t at) { return {this, at}; }
  double operator[](std::size_t at) const { return Get(at); }
  double Get(std::size_t at) const;
  void Set(std::size_t at, double value);
  void Add(std::size_t at, double amount) { Set(at, values_[at] + amount); }
  void fill(double value) {
    for (std::size_t at = 0; at < N; ++at) Set(at, value);
  }

 private:
  double values_[N] = {};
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

class ElementList;
namespace change_watch_detail {
ChangeWatch* ReadWatch();
ChangeWatch* WriteWatch();
}  // namespace change_watch_detail

template <std::size_t N>
double WatchedFigures<N>::Get(std::size_t at) const {
  if (ChangeWatch* watch = change_watch_detail::ReadWatch()) watch->NoteFigureRead(&values_[at]);
  return values_[at];
}

template <std::size_t N>
void WatchedFigures<N>::Set(std::size_t at, double value) {
  if (ChangeWatch* watch = change_watch_detail::WriteWatch()) watch->NoteFigureWrite(&values_[at], values_[at], value);
  values_[at] = value;
}
