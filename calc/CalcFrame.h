// The calculation frame: the one working array of money values through which
// every form's calculation routine computes, the load and store of a form's
// money cells, the dispatcher that picks a form's routine by its key, and the
// small drivers built on it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ChangeWatch.h"

// Indexed by element number 1 to 999; element 0 is unused and 999 is never
// loaded or stored. Each load starts from zeros, so nothing a calculation of
// another form or another return left here reaches a stored value.
inline constexpr int kWorkValueCount = 999;
extern std::array<double, kWorkValueCount + 1> WorkValues;

// A form's calculation: return number, the key it was called by (copy suffix
// and page included), the key's form number (0 when not in the catalogue).
using CalcRoutine = void (*)(int ret, const std::string& key, int formNo);

// The text of a money value: two decimals, '.', a leading '-' when negative,
// empty for exactly zero (and for a value that is not a number).
std::string MoneyText(double value);

// Zeros the working array, then copies the form's money cells into it. The
// load opens the working frame of that form's calculation; its store, or the
// end of the routine the dispatcher ran, closes it. Loading while a frame is
// open would lose the open one's values: in a debug build it throws
// std::logic_error naming both forms.
void LoadDollarFields(int ret, std::string_view key, int formNo);
void StoreDollarFields(int ret, std::string_view key, int formNo);
// Closes the open frame without storing it.
void CloseWorkFrame();
// Runs a form's calculation routine; the frame it opens ends with it, whether
// it stored, stopped early or threw, and the frame open before is open again.
void RunCalcRoutine(CalcRoutine routine, int ret, const std::string& key, int formNo);
// While set, every form number whose routine runs is marked in it (grown as
// needed); the whole recalculation learns so which forms its orders reached.
void NoteCalculatedForms(std::vector<bool>* calculated);
// Marks a form as calculated by a routine that works on it directly rather
// than through its dispatched routine (the slips of a large return).
void NoteFormCalculated(int formNo);

// While it lives, what is written on the form's page of the return is the
// form's own calculation's, for the watch of an order's pass
// (core/ChangeWatch.h): the dispatcher's run of a routine, or a routine run
// directly (the slips of a large return).
class OwnCalculation : public OwnStoreScope {
 public:
  OwnCalculation(int ret, int formNo);
};

// A frame of its own for a calculation run in the middle of another's: while it
// lives no frame is open, and on leaving it the working array and the open
// frame are as they were.
class OwnWorkFrame {
 public:
  OwnWorkFrame();
  ~OwnWorkFrame();
  OwnWorkFrame(const OwnWorkFrame&) = delete;
  OwnWorkFrame& operator=(const OwnWorkFrame&) = delete;

 private:
  std::array<double, kWorkValueCount + 1> values_;
  std::string openKey_;
};

// A value a calculation left in the working array at an element that is not a
// money cell of its form is not stored: the page types the cell wrongly, or the
// routine computes into the wrong element. While this is on, each store notes
// such elements ("S8 12") in UnstoredWorkValues; the tests turn it on.
extern bool CheckUnstoredWorkValues;
extern std::vector<std::string> UnstoredWorkValues;

// The routine the dispatcher runs for a key (null when no test takes it).
CalcRoutine FindCalcRoutine(std::string_view key);
void CalcForm(int ret, std::string_view key);
// A cell its form calculates that takes the preparer's entry as the form
// stands now (a PS8 class row under its override).
bool CalcCellTakesEntry(int ret, std::string_view key, int formNo, int element);
void CalcFormPages(int ret, std::string_view key);
// The keys of every page of the key's form copy, which CalcFormPages calculates.
std::vector<std::string> FormPageKeys(std::string_view key);

// Working-array helpers.
double SumValueRange(int first, int last, int step);
int FirstFreeValue(int first, int last, int step);
int NextFreeOtherInfoBox();

// The form's forms-present flag in the return (false for a closed return or
// a number outside the catalogue).
bool FormInUse(int ret, int formNo);
// Visits the copies of a form that are in use in the return, in catalogue order.
void ForEachCopyInUse(int ret, std::string_view formName, const std::function<void(int formNo)>& visit);

// Element N of another form of the return (by key or by form number) read as
// a number: empty or unreadable text is 0.
double FetchValue(int ret, std::string_view key, int element);
double FetchValueFNo(int ret, int formNo, int element);

// A Yes/No pair of boxes (elements yes and no): when neither is ticked, ticks
// byDefault ("X"). Nothing for a form number of 0.
void TickYesNoDefault(int ret, int formNo, int yes, int no, int byDefault);
