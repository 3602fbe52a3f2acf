// One list of element texts addressed by line number, as a form's page or one
// of its tables. It behaves as a list of Count() lines, but only lines that
// hold text take memory: a return has 800 pages of 1019 lines and 5600 tables
// of 401, almost all empty.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ChangeWatch;

// What a watch keeps of a list, or of a block of figures or flags, it saw:
// the watch finds it again by the slot it marked on the block, without a
// search, unless another watch marked the block since.
struct WatchSlot {
  mutable std::uint32_t at = 0;
};

class ElementList {
 public:
  int Count() const { return count_; }
  bool HasLines() const { return count_ > 0; }
  bool HasLine(int line) const { return line >= 0 && line < count_; }

  // The text of a line; empty for an empty line or a line the list lacks.
  // The read watch, if one is installed, is told of the read.
  const std::string& Get(int line) const {
    if (readWatch_) NoteRead(line);
    return Text(line);
  }
  // The same, unseen by the watch: for the watch itself and for what reads a
  // list to copy or count it rather than to calculate from it.
  const std::string& Text(int line) const;
  // Sets the text of an existing line (HasLine); other lines are ignored.
  void Set(int line, std::string text);

  // Adds empty lines up to the count; never removes lines.
  void GrowTo(int count);
  // Empties the lines first to last (HasLine both).
  void ClearLines(int first, int last);
  // Room for that many filled lines, for a reader that knows how many come.
  void Reserve(std::size_t filled) { filled_.reserve(filled); }
  // Keeps the count, empties every line.
  void ClearValues() {
    if (watch_) NoteCleared(0, count_);
    filled_.clear();
  }
  // Drops every line.
  void Clear() {
    ClearValues();
    count_ = 0;
  }

  // The lines that hold text, in line order: every line read, for the watch.
  const std::vector<std::pair<int, std::string>>& Filled() const {
    if (readWatch_) NoteWholeRead();
    return filled_;
  }
  // The same, unseen by the watch (as Text).
  const std::vector<std::pair<int, std::string>>& FilledText() const { return filled_; }

  // The watch every write to any list reaches while installed (core/ChangeWatch.h).
  static void SetWatch(ChangeWatch* watch) { watch_ = watch; }
  static ChangeWatch* ActiveWatch() { return watch_; }
  // The watch every read reaches while installed (ChangeWatch::WatchReads).
  static void SetReadWatch(ChangeWatch* watch) { readWatch_ = watch; }
  static ChangeWatch* ActiveReadWatch() { return readWatch_; }

 private:
  friend class ChangeWatch;
  void NoteCleared(int first, int last) const;
  void NoteRead(int line) const;
  void NoteWholeRead() const;

  static inline ChangeWatch* watch_ = nullptr;
  static inline ChangeWatch* readWatch_ = nullptr;
  int count_ = 0;
  WatchSlot watchSlot_;
  std::vector<std::pair<int, std::string>> filled_;  // sorted by line, texts never empty
};
