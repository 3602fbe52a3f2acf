#include "calc/BeneficiarySlips.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "calc/CalcFrame.h"
#include "calc/YearFigures.h"
#include "core/Common.h"
#include "core/Presence.h"
#include "core/ReturnModel.h"
#include "platform/AsciiCase.h"

namespace {

// One kind of slip amount. `position` indexes AllocTotals (what the return has
// to allocate) and SlipBoxTotals (what the slips hold); 0 for no element.
struct SlipPosition {
  int position;
  int allocated;      // slip element given its share of AllocTotals[position]
  bool perInclusion;  // the allocation is a taxable capital gain: the slip shows the whole gain
  int totalled;       // slip element added into SlipBoxTotals[..][position]
  const char* box;    // box code on the printed slip; null when not printed in a box pair
};

// In position order, which is also the order boxes take their pairs on the print.
constexpr SlipPosition kSlipPositions[] = {
    {19, 59, true, 0, nullptr},  // totalled separately into SlipElm59Totals
    {20, 58, true, 0, nullptr},   {21, 5, true, 5, nullptr},    {22, 6, false, 6, "22"},
    {23, 7, false, 7, nullptr},   {24, 8, false, 8, "24"},      {25, 9, false, 9, "25"},
    {26, 10, false, 10, nullptr}, {29, 0, false, 58, nullptr},  {30, 12, true, 12, nullptr},
    {31, 13, false, 13, "31"},    {32, 14, false, 14, nullptr}, {33, 15, false, 15, "33"},
    {34, 16, false, 16, "34"},    {35, 17, false, 17, "35"},    {37, 19, false, 19, "37"},
    {38, 20, false, 20, "38"},    {39, 21, false, 21, nullptr}, {40, 22, false, 22, "40"},
    {41, 23, false, 23, "41"},    {42, 49, false, 49, "42"},    {45, 18, false, 18, "45"},
    {46, 51, false, 51, "46"},    {47, 52, false, 52, "47"},    {48, 53, false, 53, "48"},
    {49, 56, false, 56, nullptr}, {50, 55, false, 55, nullptr}, {51, 54, false, 54, nullptr},
    {52, 68, false, 68, nullptr},
};

// Allocations that go to a resident beneficiary as other information.
struct OtherInfoEntry {
  int position;
  const char* code;
};
constexpr OtherInfoEntry kOtherInfoEntries[] = {
    {53, "Box 21-Inc for FTC"},
    {54, "Box 26-ECP-QFP"},
    {55, "Box 26-Self-empl"},
};

// The five other-information pairs: code text, then amount.
constexpr std::array<int, 5> kOtherInfoCodes = {30, 32, 34, 36, 47};
constexpr std::array<int, 5> kOtherInfoAmounts = {31, 33, 35, 37, 48};

constexpr int kT3PrintBlock = 50;
constexpr int kPrintBoxPairs = 6;
constexpr int kFirstBoxCode = 23;  // of a block: code, amount, code, amount ...

bool IsYes(std::string_view text) { return SameTextNoCase(text, "Y"); }


int CountCopies(int ret, std::string_view formName, const std::function<bool(int formNo)>& taken) {
  int count = 0;
  ForEachCopyInUse(ret, formName, [&](int formNo) {
    if (taken(formNo)) ++count;
  });
  return count;
}

bool Named(int ret, int formNo) { return !FetchElmFNo(ret, formNo, 1).empty(); }

// The pair that an automatic other-information entry took on an earlier
// calculation is refreshed in place, so recalculating never adds it twice.
void PlaceOtherInfo(int ret, int formNo, const OtherInfoEntry& entry, double amount) {
  int pair = -1;
  for (std::size_t i = 0; i < kOtherInfoCodes.size(); ++i) {
    if (AllTrim(FetchElmFNo(ret, formNo, kOtherInfoCodes[i])) != entry.code) continue;
    if (pair < 0) {
      pair = static_cast<int>(i);
      continue;
    }
    StoreElmFNo(ret, formNo, kOtherInfoCodes[i], "");  // a copy left by an earlier version
    WorkValues[kOtherInfoAmounts[i]] = 0;
  }
  // An entry without an amount would leave its code on a pair that counts as
  // free, and the next entry would take the pair from under it.
  if (amount == 0) {
    if (pair >= 0) {
      StoreElmFNo(ret, formNo, kOtherInfoCodes[pair], "");
      WorkValues[kOtherInfoAmounts[pair]] = 0;
    }
    return;
  }
  if (pair < 0) {
    int box = NextFreeOtherInfoBox();
    for (std::size_t i = 0; i < kOtherInfoAmounts.size(); ++i)
      if (kOtherInfoAmounts[i] == box) pair = static_cast<int>(i);
    if (pair < 0) return;  // all five pairs hold an amount
  }
  StoreElmFNo(ret, formNo, kOtherInfoCodes[pair], entry.code);
  WorkValues[kOtherInfoAmounts[pair]] = amount;
}

// The slips' presence follows their rule at once: a slip named just now takes
// its share on this calculation, not after the next refresh of the return.
void RefreshSlipPresence(int ret, int formNo) {
  if (const FormCatEntry* entry = FindFormEntry(formNo)) MarkFormPresent(ret, formNo, entry->DataIndic);
}

int PrintForm(int ret, int printFormNo, std::string_view printFormKey) {
  int form = printFormNo > 0 ? printFormNo : GetFormNo(printFormKey);
  ARetData* record = RetData(ret);
  if (!record || !record->HoldsForm(form)) return 0;
  if (!record->FormLists[form].HasLines()) InitFormPage(ret, form);
  return form;
}

// The slip's share of what the return allocates, in percent: the share typed
// on it, else an equal share of the named slips.
double SharePercent(int ret, int formNo, int namedSlips) {
  if (std::string typed = FetchElmFNo(ret, formNo, 45); !typed.empty()) return StrToReal(typed);
  int n = namedSlips >= 0 ? namedSlips : CountT3Slips(ret);
  return n > 0 ? 100.0 / n : 0;
}

// The shares of the slips that take the trust's Part XII.2 credit: named
// residents whose amounts the calculation shares out. The credit is what the
// residents are owed, so it goes to them alone, in proportion to their shares.
double ResidentSharesTotal(int ret, int namedSlips) {
  double total = 0;
  ForEachCopyInUse(ret, "T3SUPL", [&](int formNo) {
    if (!Named(ret, formNo) || IsYes(FetchElmFNo(ret, formNo, 44))) return;
    if (SlipCategoryOf(ret, formNo) == kSlipResident) total += SharePercent(ret, formNo, namedSlips);
  });
  return total;
}

constexpr int kPartXII2CreditPosition = 38;
constexpr int kPartXII2CreditElement = 20;

// namedSlips: the number of named slips in use when the caller knows it
// already, else -1; residentShares likewise the total of ResidentSharesTotal.
void CalcSlip(int ret, const std::string& key, int formNo, int namedSlips, double residentShares) {
  const std::string slipKey = key;
  const OwnCalculation own(ret, formNo);  // run here rather than by the dispatcher
  LoadDollarFields(ret, slipKey, formNo);
  const FederalFigures& figures = FederalFiguresOf(ret);
  const double r = figures.CapitalGainsInclusionRate;
  auto text = [&](int element) { return FetchElmFNo(ret, formNo, element); };
  auto put = [&](int element, std::string_view value) { StoreElmFNo(ret, formNo, element, value); };
  double* e = WorkValues.data();

  // Defaults.
  put(1, text(46));
  if (text(41).empty()) put(41, "Y");
  if (text(66).empty()) put(66, "CAN");
  put(43, !IsYes(text(44)) && text(45).empty() ? "Y" : "");  // equal share
  if (text(3).empty()) put(3, "O");                          // report code: original
  if (text(4).empty()) put(4, "1");                          // recipient: individual

  // The trust.
  put(2, GetT3Account(ret));
  put(38, GetReturnName(ret));
  const std::string yearEnd = GetReturnYearEnd(ret);
  put(39, MidStr(yearEnd, 1, 4));
  put(40, MidStr(yearEnd, 6, 2));
  // A slip calculated alone counts the shares with itself in use; the whole
  // order counted them before, and refreshes the presence once the amounts
  // are stored (its pass reads nothing the slip's calculation writes after).
  if (namedSlips < 0 || residentShares < 0) RefreshSlipPresence(ret, formNo);

  if (IsYes(text(44))) {
    const DividendRates& d = figures.Dividends;
    e[55] = (100 + d.EligibleGrossUp) * e[56] / 100;  // 50 taxable eligible dividends
    e[54] = e[55] * d.EligibleCredit / 100;           // 51 their credit
    e[14] = (100 + d.OtherGrossUp) * e[7] / 100;      // 32 taxable other dividends
    e[21] = e[14] * d.OtherCredit / 100;              // 39 their credit
    StoreDollarFields(ret, slipKey, formNo);
    return;
  }

  if (text(1).empty()) {
    for (int element = 5; element <= 25; ++element) e[element] = 0;
    e[54] = e[55] = e[56] = 0;
    StoreDollarFields(ret, slipKey, formNo);
    return;
  }

  const double p = SharePercent(ret, formNo, namedSlips);

  const ARetData* record = RetData(ret);
  auto alloc = [&](int position) { return record ? record->CalcTotals.AllocTotals[position] : 0.0; };
  for (const SlipPosition& row : kSlipPositions) {
    if (row.allocated == 0) continue;
    e[row.allocated] = alloc(row.position) * p / 100;
    if (row.perInclusion) e[row.allocated] *= 1 / r;
  }
  if (residentShares < 0) residentShares = ResidentSharesTotal(ret, namedSlips);
  e[kPartXII2CreditElement] = residentShares > 0 ? alloc(kPartXII2CreditPosition) * p / residentShares : 0;

  if (text(4) == "3") e[14] = e[21] = e[54] = e[55] = 0;  // a corporation: no grossed-up dividends, no credits

  switch (SlipCategoryOf(ret, formNo)) {
    case kSlipNonResident:
      e[13] = e[14] = e[20] = e[21] = 0;
      break;
    case kSlipPreferred:
      e[13] = e[17] = e[18] = e[19] = e[20] = 0;
      break;
    case kSlipResident:
      break;
  }

  if (!IsYes(text(41))) {
    for (std::size_t i = 0; i < kOtherInfoCodes.size(); ++i) {
      e[kOtherInfoAmounts[i]] = 0;
      put(kOtherInfoCodes[i], "");
    }
  } else {
    for (const OtherInfoEntry& entry : kOtherInfoEntries) {
      double total = alloc(entry.position);
      PlaceOtherInfo(ret, formNo, entry, total != 0 ? total * p / 100 : 0.0);
    }
  }

  StoreDollarFields(ret, slipKey, formNo);
}

}  // namespace

// The slip's presence once more after its amounts are stored: amounts typed on
// a slip without a name are cleared, and must not keep it present.
void CalcT3SUPL(int ret, const std::string& key, int formNo) {
  CalcSlip(ret, key, formNo, -1, -1);
  RefreshSlipPresence(ret, formNo);
}

void CalcT3Slips(int ret) {
  std::vector<int> slips;
  ForEachCopyInUse(ret, "T3SUPL", [&](int formNo) {
    if (!FetchElmFNo(ret, formNo, 41).empty()) slips.push_back(formNo);
  });
  // Every slip's name first: the equal share counts the named slips, and a
  // slip named since the last pass must count for the slips before it too.
  for (int formNo : slips) StoreElmFNo(ret, formNo, 1, FetchElmFNo(ret, formNo, 46));
  // No slip's calculation changes which slips are named and in use, so they
  // are counted once and not once per slip.
  const int named = CountT3Slips(ret);
  const double residentShares = ResidentSharesTotal(ret, named);
  for (int formNo : slips) {
    const FormCatEntry* entry = FindFormEntry(formNo);
    if (!entry) continue;
    CalcSlip(ret, entry->FormName + entry->FormInst, formNo, named, residentShares);
    RefreshSlipPresence(ret, formNo);
  }
}

SlipCategory SlipCategoryOf(int ret, int slipFormNo) {
  if (IsYes(FetchElmFNo(ret, slipFormNo, 42))) return kSlipPreferred;
  if (IsYes(FetchElmFNo(ret, slipFormNo, 41))) return kSlipResident;
  return kSlipNonResident;
}

void SumT3SlipBoxes(int ret) {
  ARetData* record = RetData(ret);
  if (!record) return;
  CalcTotalsBlock& totals = record->CalcTotals;
  for (auto& category : totals.SlipElm59Totals) category.fill(0);
  for (auto& category : totals.SlipBoxTotals) category.fill(0);
  ForEachCopyInUse(ret, "T3SUPL", [&](int formNo) {
    SlipCategory category = SlipCategoryOf(ret, formNo);
    totals.SlipElm59Totals[category][kSlipElm59Position] += FetchValueFNo(ret, formNo, 59);
    for (const SlipPosition& row : kSlipPositions)
      if (row.totalled != 0) totals.SlipBoxTotals[category][row.position] += FetchValueFNo(ret, formNo, row.totalled);
  });
}

int CountT3Slips(int ret) {
  return CountCopies(ret, "T3SUPL", [&](int formNo) { return Named(ret, formNo); });
}

// The slips the summary totals (residents and preferred beneficiaries) are the
// slips filed, identified or not: a slip without its number is filed with the
// default identification, never left out while its amounts are totalled.
bool IsT3SlipToFile(int ret, int formNo) {
  return FormInUse(ret, formNo) && SlipCategoryOf(ret, formNo) != kSlipNonResident;
}

int CountT3SlipsToFile(int ret) {
  return CountCopies(ret, "T3SUPL", [&](int formNo) { return IsT3SlipToFile(ret, formNo); });
}

int CountT2202Slips(int ret) {
  return CountCopies(ret, "T2202WS", [&](int formNo) { return Named(ret, formNo); });
}

int CountT106Slips(int ret) {
  return CountCopies(ret, "T106SL", [](int) { return true; });
}

double SumPreferredBenefAmounts(int ret) {
  double sum = 0;
  ForEachCopyInUse(ret, "T3SUPL", [&](int formNo) {
    if (!Named(ret, formNo) || !IsYes(FetchElmFNo(ret, formNo, 42))) return;
    for (int element = 5; element <= 10; ++element) sum += FetchValueFNo(ret, formNo, element);
  });
  return sum;
}

double HalfSlipElm5NonRes(int ret) {
  double sum = 0;
  ForEachCopyInUse(ret, "T3SUPL", [&](int formNo) {
    if (SameTextNoCase(FetchElmFNo(ret, formNo, 41), "N")) sum += FetchValueFNo(ret, formNo, 5);
  });
  return sum * FederalFiguresOf(ret).CapitalGainsInclusionRate;
}

double HalfSlipElm5All(int ret) {
  double sum = 0;
  ForEachCopyInUse(ret, "T3SUPL", [&](int formNo) { sum += FetchValueFNo(ret, formNo, 5); });
  return sum * FederalFiguresOf(ret).CapitalGainsInclusionRate;
}

void CopyT3SlipToPrint(int ret, std::string_view slipKey, int printFormNo, std::string_view printFormKey,
                       int position) {
  if (position < 1 || position > 3) return;
  const int form = PrintForm(ret, printFormNo, printFormKey);
  if (form == 0) return;
  const int o = (position - 1) * kT3PrintBlock;
  auto slip = [&](int element) { return Fetch(ret, slipKey, element); };
  auto put = [&](int n, std::string_view value) { StoreElmFNo(ret, form, o + n, value); };

  put(1, kFederal2014.Dates.Year);
  put(2, slip(7));   // 23
  put(3, slip(14));  // 32
  put(4, slip(21));  // 39
  put(5, slip(5));   // 21
  put(6, slip(12));  // 30
  put(7, slip(10));  // 26
  put(8, slip(39));  // year-end
  put(9, slip(40));
  put(10, slip(1));
  put(11, "T" + slip(2));
  put(12, slip(3));
  put(13, slip(4));
  // The recipient's name as typed, last name first, with the given name and
  // the initial when there are any.
  std::string name = AllTrim(slip(26));
  for (int part : {64, 63})
    if (const std::string more = AllTrim(slip(part)); !more.empty()) name += (name.empty() ? "" : " ") + more;
  put(14, name);
  put(15, slip(27));
  put(16, slip(28) + " " + slip(29));
  put(17, slip(65) + " " + slip(66));
  put(19, slip(38));
  put(20, Fetch(ret, "T3", 4));
  put(21, TrustCityLine(ret));
  put(22, "");
  for (int n = 35; n <= 42; ++n) put(n, slip(30 + n - 35));  // other information
  put(43, slip(56));  // 49
  put(44, slip(55));  // 50
  put(45, slip(54));  // 51

  // The block's pairs are this slip's alone: whatever an earlier slip or
  // calculation left in them must neither take a pair nor stay printed.
  for (int pair = 0; pair < kPrintBoxPairs; ++pair) {
    int code = o + kFirstBoxCode + 2 * pair;
    WorkValues[code] = 0;
    StoreElmFNo(ret, form, code, "");
    StoreElmFNo(ret, form, code + 1, "");
  }
  const int firstCode = o + kFirstBoxCode;
  const int lastCode = firstCode + 2 * (kPrintBoxPairs - 1);
  for (const SlipPosition& row : kSlipPositions) {
    if (!row.box) continue;
    std::string amount = AllTrim(slip(row.allocated));
    int code = FirstFreeValue(firstCode, lastCode, 2);
    if (amount.empty() || code == 0) continue;
    StoreElmFNo(ret, form, code, row.box);
    WorkValues[code] = StrToReal(row.box);
    StoreElmFNo(ret, form, code + 1, amount);
  }
}
