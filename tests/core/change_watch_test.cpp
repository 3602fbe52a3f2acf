// The watch that tells whether a pass of an order changed anything: a line
// counts as changed when it ends with another text than it began with, however
// it was written in between. Watching reads too, it tells whether another pass
// could change anything: only when something read before it changed ends with
// another text than it was read with.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/ChangeWatch.h"
#include "core/ElementList.h"

namespace {

TEST(ChangeWatch, NotesALineThatEndsWithAnotherText) {
  struct Case {
    const char* name;
    std::function<void(ElementList&, ElementList&)> pass;
    bool changed;
  } cases[] = {
      {"nothing written", [](ElementList&, ElementList&) {}, false},
      {"the text it holds written again", [](ElementList& a, ElementList&) { a.Set(1, "100.00"); }, false},
      {"a new text", [](ElementList& a, ElementList&) { a.Set(1, "200.00"); }, true},
      {"an empty line filled", [](ElementList&, ElementList& b) { b.Set(7, "X"); }, true},
      {"a line emptied", [](ElementList& a, ElementList&) { a.Set(2, ""); }, true},
      {"changed and put back", [](ElementList& a, ElementList&) {
         a.Set(1, "200.00");
         a.Set(1, "300.00");
         a.Set(1, "100.00");
       }, false},
      {"lines cleared and filled again alike", [](ElementList& a, ElementList&) {
         a.ClearLines(1, 5);
         a.Set(1, "100.00");
         a.Set(2, "Y");
       }, false},
      {"lines cleared", [](ElementList& a, ElementList&) { a.ClearLines(2, 2); }, true},
      {"every line emptied and filled again alike", [](ElementList& a, ElementList&) {
         a.ClearValues();
         a.Set(2, "Y");
         a.Set(1, "100.00");
       }, false},
      {"a list dropped", [](ElementList&, ElementList& b) { b.Clear(); }, true},
      {"a line past the end", [](ElementList& a, ElementList&) { a.Set(50, "X"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementList a;
    ElementList b;
    a.GrowTo(20);
    b.GrowTo(20);
    a.Set(1, "100.00");
    a.Set(2, "Y");
    b.Set(3, "5.00");
    ChangeWatch watch;
    c.pass(a, b);
    EXPECT_EQ(watch.Changed(), c.changed);
  }
  EXPECT_EQ(ElementList::ActiveWatch(), nullptr) << "a watch left installed";
}

// A watch within another: each sees the writes made while it is installed.
TEST(ChangeWatch, AWatchWithinAnotherPassesTheWritesOn) {
  ElementList list;
  list.GrowTo(10);
  ChangeWatch outer;
  {
    ChangeWatch inner;
    list.Set(1, "a");
    EXPECT_TRUE(inner.Changed());
  }
  EXPECT_EQ(ElementList::ActiveWatch(), &outer);
  EXPECT_TRUE(outer.Changed());
  list.Set(1, "");
  EXPECT_FALSE(outer.Changed());
}

// Each case: a pass over two lists (a form's page and another's) and a block
// of figures, each holding its texts before the pass; whether it changed
// anything, and whether what it read went stale.
TEST(ChangeWatch, TellsAReadOfALineThatChangedAfterwards) {
  struct Lists {
    ElementList own;
    ElementList other;
    WatchedFigures<4> figures;
    WatchedFlags inUse;
  };
  struct Case {
    const char* name;
    std::function<void(Lists&)> pass;
    bool changed;
    bool stale;
  } cases[] = {
      {"read, nothing written", [](Lists& l) { (void)l.other.Get(3); }, false, false},
      {"written, then read", [](Lists& l) {
         l.other.Set(3, "6.00");
         (void)l.other.Get(3);
       }, true, false},
      {"read, then written", [](Lists& l) {
         (void)l.other.Get(3);
         l.other.Set(3, "6.00");
       }, true, true},
      {"read, written over and back", [](Lists& l) {
         (void)l.other.Get(3);
         l.other.Set(3, "6.00");
         l.other.Set(3, "5.00");
       }, false, false},
      {"read, written, read again, written back", [](Lists& l) {
         (void)l.other.Get(3);
         l.other.Set(3, "6.00");
         (void)l.other.Get(3);
         l.other.Set(3, "5.00");
       }, false, false},
      {"a line read, another written", [](Lists& l) {
         (void)l.other.Get(4);
         l.other.Set(3, "6.00");
       }, true, false},
      {"an empty line read, then filled", [](Lists& l) {
         (void)l.other.Get(9);
         l.other.Set(9, "1.00");
       }, true, true},
      {"the filled lines walked, then one written", [](Lists& l) {
         (void)l.other.Filled();
         l.other.Set(12, "X");
       }, true, true},
      {"the filled lines copied unseen, then one written", [](Lists& l) {
         (void)l.other.FilledText();
         l.other.Set(12, "X");
       }, true, false},
      {"a write's own look at the line", [](Lists& l) {
         (void)l.other.Text(3);
         l.other.Set(3, "6.00");
       }, true, false},
      {"a form loads its page and stores it", [](Lists& l) {
         ChangeWatch* watch = ElementList::ActiveWatch();
         watch->NoteOwnLoad(&l.own);
         const OwnStoreScope own(&l.own);
         l.own.Set(1, "150.00");
       }, true, false},
      {"a form loads its page, something else writes it after", [](Lists& l) {
         ElementList::ActiveWatch()->NoteOwnLoad(&l.own);
         l.own.Set(1, "150.00");
       }, true, true},
      {"something else writes the page, then the form loads it", [](Lists& l) {
         l.own.Set(1, "150.00");
         ElementList::ActiveWatch()->NoteOwnLoad(&l.own);
       }, true, false},
      {"a figure read, then changed", [](Lists& l) {
         (void)l.figures.Get(2);
         l.figures[2] += 5;
       }, true, true},
      {"a figure changed, then read", [](Lists& l) {
         l.figures[2] = 3;
         const double read = l.figures[2];
         l.figures.Set(2, read + 7);
       }, true, false},
      {"a flag read, then set", [](Lists& l) {
         if (!l.inUse[2]) l.inUse[2] = true;
       }, true, true},
      {"a flag cleared and set again, then read", [](Lists& l) {
         l.inUse[1] = false;
         l.inUse[1] = true;
         (void)l.inUse.Get(1);
       }, false, false},
      {"figures cleared and added up again alike", [](Lists& l) {
         (void)l.figures.Get(1);
         l.figures.fill(0);
         l.figures[1] += 2;
       }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lists lists;
    lists.own.GrowTo(20);
    lists.other.GrowTo(20);
    lists.own.Set(1, "100.00");
    lists.other.Set(3, "5.00");
    lists.other.Set(4, "Y");
    lists.figures[1] = 2;
    lists.inUse.resize(4);
    lists.inUse[1] = true;
    ChangeWatch watch;
    watch.WatchReads();
    c.pass(lists);
    EXPECT_EQ(watch.Changed(), c.changed);
    EXPECT_EQ(watch.ReadStale(), c.stale);
  }
  EXPECT_EQ(ElementList::ActiveWatch(), nullptr) << "a watch left installed";
  EXPECT_EQ(ElementList::ActiveReadWatch(), nullptr) << "a read watch left installed";
}

// A watch that does not watch reads never calls a pass stale.
TEST(ChangeWatch, WithoutReadsNothingIsStale) {
  ElementList list;
  list.GrowTo(10);
  ChangeWatch watch;
  (void)list.Get(1);
  list.Set(1, "a");
  EXPECT_TRUE(watch.Changed());
  EXPECT_FALSE(watch.ReadStale());
}

}  // namespace
