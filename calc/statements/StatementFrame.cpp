#include "calc/statements/StatementFrame.h"

#include <algorithm>
#include <vector>

#include "calc/Figures2014.h"
#include "calc/CalcFrame.h"
#include "core/CellProps.h"
#include "core/Common.h"
#include "core/Options.h"
#include "core/Presence.h"
#include "core/ReturnModel.h"
#include "core/ElementAccess.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"

const ElementList* StatementCopy::Page() const {
  const ARetData* record = RetData(ret);
  return record && formNo > 0 && record->HoldsForm(formNo) ? &record->FormLists[formNo] : nullptr;
}

const std::vector<int>& StatementCopy::MoneyCells() const {
  if (!moneyCells) moneyCells = &DollarElements(Key(), formNo);
  return *moneyCells;
}

std::string StatementCopy::Text(int element) const {
  const ElementList* page = Page();
  return page ? page->Get(element) : std::string();
}

// Every recalculation writes the same texts again: only a change is stored.
void StatementCopy::Store(int element, std::string_view text) const {
  const ElementList* page = Page();
  if (page && page->HasLine(element) && page->Text(element) == text) return;  // a write's own look
  StoreElmFNo(ret, formNo, element, text);
}

void StatementCopy::Clear(int first, int last) const {
  const ElementList* page = Page();
  if (!page) return;
  std::vector<int> filled;
  const auto& lines = page->FilledText();  // emptied whatever they hold
  auto it = std::lower_bound(lines.begin(), lines.end(), first,
                             [](const std::pair<int, std::string>& line, int element) { return line.first < element; });
  for (; it != lines.end() && it->first <= last; ++it) filled.push_back(it->first);
  for (int element : filled) StoreElmFNo(ret, formNo, element, "");
}

void AreaTexts::Clear(int first, int last) {
  if (first <= 0) return;
  for (int element = first; element <= last; ++element) WorkValues[element] = 0;
  ranges_.push_back({first, last});
}

void AreaTexts::ClearTexts(int first, int last) {
  if (first > 0) ranges_.push_back({first, last});
}

void AreaTexts::Store(int element, std::string_view text) {
  written_.push_back(element);
  copy_.Store(element, text);
}

void AreaTexts::Finish() {
  const ElementList* page = copy_.Page();
  if (!page) return;
  std::sort(written_.begin(), written_.end());
  const std::vector<int>* money = nullptr;  // looked up only when a line asks
  std::vector<int> stale;
  for (const auto& [first, last] : ranges_) {
    const auto& lines = page->FilledText();  // emptied whatever they hold
    auto it = std::lower_bound(lines.begin(), lines.end(), first,
                               [](const std::pair<int, std::string>& line, int element) { return line.first < element; });
    for (; it != lines.end() && it->first <= last; ++it) {
      if (std::binary_search(written_.begin(), written_.end(), it->first)) continue;
      if (!money) money = &copy_.MoneyCells();
      if (!std::binary_search(money->begin(), money->end(), it->first)) stale.push_back(it->first);
    }
  }
  for (int element : stale) copy_.Store(element, "");
  ranges_.clear();
  written_.clear();
}

bool StatementCopy::IsY(int element) const { return UpperText(Text(element)) == "Y"; }

std::string PercentCellText(double value) { return FixedText(value, 4); }

double DefaultPercent(const StatementCopy& copy, int element) {
  std::string text = copy.Text(element);
  double value = text.empty() ? 100.0 : StrToReal(text);
  copy.Store(element, PercentCellText(value));
  return value;
}

std::string PreparerLine(bool withName, std::string_view separator, int maxLength) {
  const TOptionValues& o = OptionValues;
  std::string line;
  // Only the settings given, so that missing ones leave no lone separators.
  auto add = [&](const std::string& part, std::string_view before) {
    const std::string value = AllTrim(part);
    if (value.empty()) return;
    if (!line.empty()) line += before;
    line += value;
  };
  if (withName) add(o.Prp_Name, "");
  add(o.Prp_Street, ", ");
  add(o.Prp_City, separator);
  add(o.Prp_Prov, separator);
  add(o.Prp_Postal, separator);
  return LeftStr(line, maxLength);
}

void StorePreparerLine(const StatementCopy& copy, int element, bool withName, std::string_view separator,
                       int maxLength) {
  // A line the preparer typed stays; one holding no letter or digit is what
  // empty settings made once, and the settings given since replace it.
  const std::string held = copy.Text(element);
  const bool typed = std::any_of(held.begin(), held.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           static_cast<unsigned char>(c) >= 0x80;
  });
  if (!typed) copy.Store(element, PreparerLine(withName, separator, maxLength));
}

void StatementIdentification(const StatementCopy& copy, int nameElm, int accountElm, int startElm, int endElm,
                             int finalYes, int finalNo) {
  copy.Store(nameElm, GetT3Name(copy.ret));
  copy.Store(accountElm, "T" + GetT3Account(copy.ret));
  if (copy.IsEmpty(startElm)) copy.Store(startElm, kFederal2014.Dates.FirstDay);
  if (copy.IsEmpty(endElm)) copy.Store(endElm, kFederal2014.Dates.LastDay);
  TickPairDefault(copy, finalNo, finalYes);
}

bool StatementCopyUsed(int ret, int formNo) {
  ARetData* record = RetData(ret);
  if (!record || !record->HoldsForm(formNo)) return false;
  if (record->FormPresent[formNo]) return true;
  const FormCatEntry* entry = FindFormEntry(formNo);
  if (!entry) return false;
  // The rule read without changing the flag.
  MarkFormPresent(ret, formNo, entry->DataIndic);
  const bool used = record->FormPresent[formNo];
  record->FormPresent[formNo] = false;
  return used;
}

void TickPairDefault(const StatementCopy& copy, int first, int second) {
  if (copy.IsEmpty(first) && copy.IsEmpty(second)) copy.Store(first, "X");
}

double SumEvery(int first, int last, int step) {
  double sum = 0;
  for (int element = first; element <= last; element += step) sum += WorkValues[element];
  return sum;
}
