#include "core/Presence.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <unordered_map>

#include "core/CellProps.h"
#include "core/Common.h"
#include "core/DatesAndIds.h"
#include "core/Overrides.h"
#include "core/ReturnModel.h"
#include "platform/AsciiCase.h"

const std::array<std::string_view, kProvinceCount> ProvinceCodes = {
    "NL", "PE", "NS", "NB", "QC", "ON", "MB", "SK", "AB", "BC", "NT", "YT", "ZZ", "NU"};
const std::array<std::string_view, kProvinceCount> ProvinceNames = {
    "NEWFOUNDLAND AND LABRADOR", "PRINCE EDWARD ISLAND", "NOVA SCOTIA", "NEW BRUNSWICK", "QUEBEC",
    "ONTARIO", "MANITOBA", "SASKATCHEWAN", "ALBERTA", "BRITISH COLUMBIA", "NORTHWEST TERRITORIES",
    "YUKON TERRITORY", "NON RESIDENT", "NUNAVUT"};

namespace {

constexpr std::size_t kRuleWidth = 30;
constexpr std::size_t kRuleItems = 10;
constexpr std::size_t kRuleItemWidth = 10;

bool FlagOf(const ARetData* record, int formNo) {
  return record && (formNo == 0 || record->HoldsForm(formNo)) && record->FormPresent[formNo];
}

bool PresentByKey(int ret, std::string_view key) {
  int formNo = GetFormNo(key);
  return formNo > 0 && FlagOf(RetData(ret), formNo);
}

// A whole number, or nothing: catalogue rules are data, and one bad item must
// not stop the refresh that every save runs.
bool ReadElementItem(const std::string& item, int& element) {
  auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), element);
  return ec == std::errc() && end == item.data() + item.size();
}

bool ElementFilled(int ret, int formNo, const ElementList& page, int element) {
  if (IsExtElm(element)) return !FetchExtElm(ret, formNo, element).empty();
  return page.HasLine(element) && !page.Get(element).empty();
}

// Elements a calculation writes into every copy regardless (the trust's
// identification, defaults, rates): "R" followed by items "-n" or "-n-m".
// They alone do not make a form present; anything else filled does.
// "-n=text" excludes element n only while it holds that text (any case): the
// default a calculation writes, not another answer the preparer typed.
struct ElementRange {
  int first, last;
  bool onlyValue = false;
  std::string value;
};

std::vector<ElementRange> ExcludedElements(const std::vector<std::string>& items) {
  std::vector<ElementRange> ranges;
  for (std::size_t i = 1; i < items.size(); ++i) {
    std::string item = AllTrim(items[i]);
    if (item.size() < 2 || item[0] != '-') continue;
    ElementRange range{};
    if (std::size_t equals = item.find('='); equals != std::string::npos) {
      range.onlyValue = true;
      range.value = UpperAscii(AllTrim(item.substr(equals + 1)));
      item.resize(equals);
    }
    std::size_t dash = item.find('-', 1);
    if (!ReadElementItem(item.substr(1, dash == std::string::npos ? std::string::npos : dash - 1), range.first))
      continue;
    range.last = range.first;
    if (dash != std::string::npos && !ReadElementItem(item.substr(dash + 1), range.last)) continue;
    ranges.push_back(range);
  }
  return ranges;
}

// A whole text read as a number; nothing when it is not one.
std::optional<double> NumberOf(const std::string& text) {
  double number = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// The default a rule names, as the calculation wrote it: the same text, or
// the same amount ("100" names the "100.00" a money cell holds).
bool HoldsDefault(const std::string& text, const std::string& value) {
  const std::string held = UpperAscii(AllTrim(text));
  if (held == value) return true;
  const std::optional<double> number = NumberOf(held);
  return number && number == NumberOf(value);
}

// Any element 1 to lastElement filled that the rule's exclusions leave, and,
// given the elements a preparer enters, one of those or a cell the preparer
// locked an amount on. A cell holding the default its page names (what the
// form's calculation writes into it when empty) counts for neither rule.
bool AnyFilledUpTo(int ret, int formNo, const ElementList& page, int lastElement,
                   const std::vector<ElementRange>& excluded, const std::vector<int>* entries,
                   const EntryDefaultList* defaults) {
  auto nextDefault = defaults ? defaults->begin() : EntryDefaultList::const_iterator();
  for (const auto& [line, text] : page.Filled()) {
    if (line > lastElement) break;
    if (line < 1 || text.empty()) continue;
    bool counts = !entries || std::binary_search(entries->begin(), entries->end(), line) ||
                  IsOverridden(ret, formNo, line);
    if (defaults) {
      while (nextDefault != defaults->end() && nextDefault->first < line) ++nextDefault;
      if (nextDefault != defaults->end() && nextDefault->first == line && HoldsDefault(text, nextDefault->second))
        counts = false;
    }
    for (const ElementRange& range : excluded)
      if (line >= range.first && line <= range.last &&
          (!range.onlyValue || HoldsDefault(text, range.value)))
        counts = false;
    if (counts) return true;
  }
  return false;
}

int CopyNumber(const FormCatEntry& entry) {
  std::size_t hash = entry.FormInst.find('#');
  if (hash == std::string::npos) return 0;
  return StrToIntSafe(AllTrim(entry.FormInst.substr(hash + 1)));
}

bool HasFee(const FormCatEntry& entry) { return StrToReal(entry.Fee) > 0; }

void AddToCounts(const std::string& name, const std::vector<std::string>& names, std::vector<std::string>& counts) {
  for (std::size_t i = 0; i < names.size() && i < counts.size(); ++i)
    if (names[i] == name) counts[i] = std::to_string(StrToIntSafe(counts[i]) + 1);
}

std::string FirstFilled(int ret, std::initializer_list<std::pair<std::string_view, int>> sources) {
  for (const auto& [key, element] : sources) {
    if (GetFormNo(key) == 0) continue;  // a kind of return this catalogue does not hold
    std::string value = RightTrim(Fetch(ret, key, element));
    if (!value.empty()) return value;
  }
  return {};
}

// The partnership forms keep "yyyy/mm/dd"; the day counter reads mm/dd/yyyy.
std::string ToMonthDayYear(const std::string& date) {
  if (date.size() == 10 && (date[4] == '/' || date[4] == '-') && (date[7] == '/' || date[7] == '-'))
    return YMDToMDY(date);
  return date;
}

}  // namespace

namespace {

// A rule read once: a refresh applies the same few rules to every copy of
// thousands of slips.
struct PresenceRule {
  std::vector<std::string> items;
  std::string selector;
  std::vector<ElementRange> excluded;  // for "R" and "U"
  std::vector<std::string> alsoWith;   // for "R" and "U": "+KEY" items
};

// "+KEY" items of an "R" or "U" rule: the form is in use also while form KEY,
// of the same copy, is (a summary filed with its return). KEY must come
// before the form in the catalogue, so that its flag is refreshed first.
std::vector<std::string> AlsoWithForms(const std::vector<std::string>& items) {
  std::vector<std::string> keys;
  for (std::size_t i = 1; i < items.size(); ++i) {
    std::string item = AllTrim(items[i]);
    if (item.size() > 1 && item[0] == '+') keys.push_back(UpperAscii(AllTrim(item.substr(1))));
  }
  return keys;
}

PresenceRule ReadRule(std::string_view rule) {
  PresenceRule read;
  SplitToList(rule.substr(0, kRuleWidth), ',', read.items);
  read.selector = read.items.empty() ? std::string() : UpperAscii(AllTrim(read.items[0]));
  if (read.selector == "R" || read.selector == "U") {
    read.excluded = ExcludedElements(read.items);
    read.alsoWith = AlsoWithForms(read.items);
  }
  return read;
}

// The catalogue's rules by their text, each read once: every save and load
// refreshes the flags of every catalogue form, and few rules differ.
const PresenceRule& CatalogRule(const std::string& text) {
  static std::unordered_map<std::string, PresenceRule> read;
  auto found = read.find(text);
  if (found == read.end()) found = read.emplace(text, ReadRule(text)).first;
  return found->second;
}

void ApplyRule(int ret, int formNo, const PresenceRule& rule) {
  ARetData* record = RetData(ret);
  if (!record || (formNo != 0 && !record->HoldsForm(formNo))) return;
  WatchedFlags::Flag flag = record->FormPresent[formNo];
  flag = false;
  const std::vector<std::string>& items = rule.items;
  const std::string& selector = rule.selector;

  if (selector == "Y") {
    flag = true;
    return;
  }
  if (selector == "L") return;
  if (selector == "F") {
    if (items.size() < 2) return;
    flag = PresentByKey(ret, AllTrim(items[1]) + FormInstPart(GetFormKey(formNo)));
    return;
  }

  if (formNo < 1) return;
  const ElementList& page = record->FormLists[formNo];
  if (!page.HasLines()) return;
  if ((selector == "R" || selector == "U") && !rule.alsoWith.empty()) {
    const std::string copy = FormInstPart(GetFormKey(formNo));
    for (const std::string& with : rule.alsoWith)
      if (PresentByKey(ret, with + copy)) {
        flag = true;
        return;
      }
  }
  if (selector == "R" || selector == "U") {
    const std::string key = GetFormKey(formNo);
    // While a "U" form's entry cells are unknown (none listed for it, or no
    // list at all) it counts every cell, so that nothing typed is dropped.
    const std::vector<int>* entries = selector == "U" ? EntryElements(key, formNo) : nullptr;
    if (entries && entries->empty()) entries = nullptr;
    flag = AnyFilledUpTo(ret, formNo, page, GetFormFields(key), rule.excluded, entries, EntryDefaults(key, formNo));
    return;
  }
  for (std::size_t i = 0; i < items.size() && i < kRuleItems; ++i) {
    std::string item = AllTrim(items[i].substr(0, kRuleItemWidth));
    int element = 0;
    if (item.empty() || !ReadElementItem(item, element)) continue;
    if (ElementFilled(ret, formNo, page, element)) {
      flag = true;
      return;
    }
  }
}

}  // namespace

void MarkFormPresent(int ret, int formNo, std::string_view rule) { ApplyRule(ret, formNo, ReadRule(rule)); }

void RefreshFormsPresent(int ret) {
  ARetData* record = RetData(ret);
  if (!record) return;
  // Copies follow their first copy, so the rule last used is mostly the one
  // wanted.
  const PresenceRule* lastRule = &CatalogRule(std::string());
  const std::string* lastText = nullptr;
  for (const FormCatEntry& entry : FormCatalog) {
    if (!lastText || entry.DataIndic != *lastText) {
      lastText = &entry.DataIndic;
      lastRule = &CatalogRule(entry.DataIndic);
    }
    ApplyRule(ret, entry.FormNo, *lastRule);
  }
  if (int t3sum = GetFormNo("T3SUM"); t3sum > 0)
    record->FormPresent[t3sum] = StrToReal(FetchElmFNo(ret, t3sum, 15)) > 0;
  if (int s12 = GetFormNo("S12"); s12 > 0) record->FormPresent[s12] = true;
}

int CountFormInst(int ret, std::string_view formName) {
  const ARetData* record = RetData(ret);
  int count = 0;
  for (int formNo : FormNumbersNamed(formName))
    if (FlagOf(record, formNo)) ++count;
  return count;
}

int FirstFreeInstance(int ret, std::string_view formName) {
  const ARetData* record = RetData(ret);
  int last = 0;
  for (const FormCatEntry& entry : FormCatalog) {
    if (entry.FormName != formName) continue;
    if (!FlagOf(record, entry.FormNo)) return CopyNumber(entry);
    last = CopyNumber(entry);
  }
  return last + 1;
}

bool HasT5013FIN(int ret) { return PresentByKey(ret, "T5013FIN"); }

int CountT5018Slips(int ret) {
  int count = 0;
  for (int formNo : FormNumbersNamed("T5018L"))
    if (StrToReal(FetchElmFNo(ret, formNo, 2)) > 0) ++count;
  return count;
}

void ListFeeForms(int ret, std::vector<std::string>& names, std::vector<std::string>& counts) {
  const ARetData* record = RetData(ret);
  for (const FormCatEntry& entry : FormCatalog) {
    if (!FlagOf(record, entry.FormNo) || !HasFee(entry) || !entry.FormInst.empty()) continue;
    names.push_back(entry.FormName);
    counts.push_back("1");
  }
  AddFeeFormInst(ret, names, counts);
}

void AddFeeFormInst(int ret, std::vector<std::string>& names, std::vector<std::string>& counts) {
  const ARetData* record = RetData(ret);
  for (const FormCatEntry& entry : FormCatalog) {
    if (!FlagOf(record, entry.FormNo) || !HasFee(entry) || entry.FormInst.empty()) continue;
    const std::string& name = entry.FormName;
    // Of a multi-page form only the first page of each copy is a fee line.
    if (name.find('_') != std::string::npos && !name.ends_with("_1")) continue;
    if (entry.FormInst == "#1") {
      names.push_back(name);
      counts.push_back("1");
    } else if (entry.FormInst > std::string("#1")) {
      AddToCounts(name, names, counts);
    }
  }
}

std::string GetReturnName(int ret) {
  std::string name = FirstFilled(ret, {{"T3", 1}, {"T3010", 37}, {"T5013FIN", 7}, {"T5018S", 3}, {"T1044", 5},
                                       {"T3RG_1", 1}, {"T3RI_1", 1}});
  return name.empty() ? std::string("(Un-named)") : name;
}

bool ReturnHasName(int ret) {
  if (ret <= 0) return false;
  return !Fetch(ret, "T3", 1).empty() || !Fetch(ret, "T3", 2).empty();
}

std::string GetReturnAccount(int ret) { return FirstFilled(ret, {{"T3", 2}, {"T5013SUM", 5}, {"T3RI_1", 2}}); }

std::string GetReturnYearEnd(int ret) {
  return FirstFilled(ret, {{"T3", 17}, {"T5013SUM", 4}, {"T1044", 2}, {"T3RG_1", 6}, {"T3RI_1", 12}});
}

std::string GetT3Name(int ret) { return Fetch(ret, "T3", 1); }
std::string GetT3Account(int ret) { return TrustAccountDigits(Fetch(ret, "T3", 2)); }
std::string GetT3YearStart(int ret) { return Fetch(ret, "T3", 14); }
std::string GetT3YearEnd(int ret) { return Fetch(ret, "T3", 17); }

void CopyReturnIdent(int ret, int formNo, int nameElm, int accountElm, int yearEndElm) {
  StoreElmFNo(ret, formNo, nameElm, GetReturnName(ret));
  // The trust's account is shown as the agency prints it, "T" and its digits.
  const std::string trust = GetT3Account(ret);
  StoreElmFNo(ret, formNo, accountElm, trust.empty() ? GetReturnAccount(ret) : "T" + trust);
  StoreElmFNo(ret, formNo, yearEndElm, GetReturnYearEnd(ret));
}

void CopyT5013Ident(int ret, int formNo, int nameElm, int idElm, int periodEndElm) {
  StoreElmFNo(ret, formNo, nameElm, Fetch(ret, "T5013FIN", 7));
  StoreElmFNo(ret, formNo, idElm, Fetch(ret, "T5013FIN", 1));
  StoreElmFNo(ret, formNo, periodEndElm, Fetch(ret, "T5013FIN", 39));
}

void SetTrustTypeCode(int ret) {
  ARetData* record = RetData(ret);
  if (!record) return;
  // Tested in this order; the last filled box wins.
  static constexpr std::pair<int, int> kBoxes[] = {{23, 0}, {24, 1},  {31, 2},  {33, 3}, {36, 4},
                                                   {39, 5}, {42, 6},  {46, 7},  {53, 13}, {55, 14},
                                                   {50, 8}, {32, 9},  {37, 10}, {60, 11}, {38, 12}};
  for (const auto& [element, code] : kBoxes)
    if (!Fetch(ret, "T3", element).empty()) record->TrustType = static_cast<std::uint8_t>(code);
}

bool MinTaxApplies(int ret) {
  const ARetData* record = RetData(ret);
  if (!record) return false;
  return StrToReal(Fetch(ret, "S12", 124)) > 0 && record->TrustType != 4;
}

bool CreatedBefore1971(int ret) { return Fetch(ret, "T3", 51) < std::string("1971-06-18"); }

int T5013PeriodDays(int ret) {
  int days = 0;
  try {
    days = DaysInclusive(ToMonthDayYear(Fetch(ret, "T5013FIN", 38)), ToMonthDayYear(Fetch(ret, "T5013FIN", 39)));
  } catch (const ConversionError&) {
    // A mistyped period date must not stop the calculation that asks.
    return 365;
  }
  return days >= 1 && days <= 365 ? days : 365;
}

double GetProvincialTax(int ret) {
  const ARetData* record = RetData(ret);
  if (!record) return 0;
  struct ProvincialTaxCell {
    std::string_view code, form;
    int element;
  };
  static constexpr ProvincialTaxCell kCells[] = {
      {"ON", "T3ON", 56}, {"AB", "T3AB", 56}, {"BC", "T3BC", 64}, {"MB", "T3MB", 53},
      {"NB", "T3NB", 46}, {"NS", "T3NS", 49}, {"NL", "T3NL", 56}, {"NT", "T3NT", 46},
      {"NU", "T3NU", 46}, {"PE", "T3PE", 56}, {"SK", "T3SK", 56}, {"YT", "T3YT", 46}};
  for (const auto& cell : kCells)
    if (cell.code == record->Province) return StrToReal(Fetch(ret, cell.form, cell.element));
  return 0;
}

std::string TrustCityLine(int ret) {
  std::string line = AllTrim(Fetch(ret, "T3", 7));
  auto add = [&](const std::string& part) {
    if (!part.empty()) line += (line.empty() ? "" : " ") + part;
  };
  const std::string province = AllTrim(Fetch(ret, "T3", 9));
  for (int i = 0; i < kProvinceCount; ++i)
    if (ProvinceNames[i] == UpperAscii(province) && ProvinceCodes[i] != "ZZ") add(std::string(ProvinceCodes[i]));
  const std::string postal = AllTrim(Fetch(ret, "T3", 8));
  add(CanadianPostalCode(postal).value_or(postal));
  return line;
}

std::string ProvinceCodeOfName(std::string_view name) {
  for (int i = 0; i < kProvinceCount; ++i)
    if (ProvinceNames[i] == name) return std::string(ProvinceCodes[i]);
  return "NL";
}

int ProvinceIndex(std::string_view code) {
  std::string wanted = UpperAscii(code);
  for (int i = 0; i < kProvinceCount; ++i)
    if (ProvinceCodes[i] == wanted) return i + 1;
  return 5;
}

bool IsProvinceCode(std::string_view code) {
  return std::find(ProvinceCodes.begin(), ProvinceCodes.end(), UpperAscii(code)) != ProvinceCodes.end();
}

bool IsProvinceName(std::string_view name) {
  return std::find(ProvinceNames.begin(), ProvinceNames.end(), name) != ProvinceNames.end();
}
