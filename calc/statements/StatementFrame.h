// What the business, farming, fishing and rental statements share in their
// own calculation: the identification defaults and the percentage cells.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/NumberText.h"  // RoundCents, which the statements round with

class ElementList;

// One statement copy being calculated: its return, form number, form name
// ("T2125") and copy suffix ("#2").
struct StatementCopy {
  int ret = 0;
  int formNo = 0;
  std::string name;
  std::string suffix;
  std::string Key() const { return name + suffix; }
  std::string Text(int element) const;
  void Store(int element, std::string_view text) const;
  bool IsY(int element) const;
  bool IsEmpty(int element) const { return Text(element).empty(); }
  // Empties the texts of the elements first to last that hold one.
  void Clear(int first, int last) const;
  const ElementList* Page() const;
  // The money cells of the copy's form, in element order; looked up once for
  // the copy being calculated.
  const std::vector<int>& MoneyCells() const;
  mutable const std::vector<int>* moneyCells = nullptr;
};

// The cells of areas that are written afresh on every calculation. Values
// are zeroed at once (the store writes the money cells); a text not written
// again is emptied at the end, so a row that did not change is not touched.
class AreaTexts {
 public:
  explicit AreaTexts(const StatementCopy& copy) : copy_(copy) {}
  AreaTexts(const AreaTexts&) = delete;
  AreaTexts& operator=(const AreaTexts&) = delete;
  ~AreaTexts() { Finish(); }

  void Clear(int first, int last);
  // As Clear, but the working values stay.
  void ClearTexts(int first, int last);
  void Store(int element, std::string_view text);
  void Finish();

 private:
  const StatementCopy& copy_;
  std::vector<std::pair<int, int>> ranges_;
  std::vector<int> written_;
};

// Percentages are shown with four decimals ("12.5000").
std::string PercentCellText(double value);
// Rewrites a percentage cell with four decimals, "100.0000" when it was
// empty; gives its value.
double DefaultPercent(const StatementCopy& copy, int element);
// The preparer's address line from the options: the name first when asked,
// at most maxLength characters.
std::string PreparerLine(bool withName, std::string_view separator, int maxLength);
// Stores the preparer line in the element unless the preparer typed one there.
void StorePreparerLine(const StatementCopy& copy, int element, bool withName, std::string_view separator,
                       int maxLength);
// The trust's name and "T" + account, the period defaults, the final-year No box.
void StatementIdentification(const StatementCopy& copy, int nameElm, int accountElm, int startElm, int endElm,
                             int finalYes, int finalNo);
// A statement copy is calculated once it is in use or holds an entry its
// presence rule counts: opening a copy, or calculating it because an asset
// schedule or the vehicle chart changed, fills no default that would put it
// in use (and raise its audit).
bool StatementCopyUsed(int ret, int formNo);
// The pair's first box when neither is ticked.
void TickPairDefault(const StatementCopy& copy, int first, int second);
// The sum of WorkValues over elements first, first + step, ... up to last.
double SumEvery(int first, int last, int step);
