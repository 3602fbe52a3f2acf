#include "calc/partnership/T5013.h"

#include <cmath>
#include <string_view>

#include "calc/Ucalc.h"
#include "calc/Ucalc_FedRates.h"
#include "core/Common.h"
#include "core/Common2.h"
#include "core/GlobalLists.h"
#include "core/Presence.h"
#include "core/Udeclare.h"

namespace {

constexpr int kFirstBoxCode = 32;  // twelve triples: code, text, amount
constexpr int kLastBoxElement = 67;
constexpr int kBoxTriples = 12;
constexpr int kFirstWSLine = 4, kLastWSLine = 240;

std::string Fin(int ret, int element) { return Fetch(ret, "T5013FIN", element); }

std::string Cents(double value) { return MoneyText(std::round(value * 100) / 100); }

std::string TodaySlashed() { return DateToYMDSlash(Today()); }

void FillWhenEmpty(int ret, int formNo, int element, const std::string& value) {
  if (FetchElmFNo(ret, formNo, element).empty()) StoreElmFNo(ret, formNo, element, value);
}

// The slip's next free box takes the code and amount (and the text, when given).
void PlaceBox(int ret, int slip, const std::string& code, double amount, const std::string* text) {
  int slot = FreeT5013BoxSlot(ret, slip);
  if (slot == 0) return;
  StoreElmFNo(ret, slip, slot - 2, code);
  if (text) StoreElmFNo(ret, slip, slot - 1, *text);
  StoreElmFNo(ret, slip, slot, Cents(amount));
}

// Three digits, as the box list names the worksheet lines.
std::string LineNumber(int element) {
  std::string text = std::to_string(element);
  return std::string(3 - std::min<std::size_t>(3, text.size()), '0') + text;
}

int CopyNumberOfKey(std::string_view key) {
  std::string suffix = FormInstPart(key);
  return suffix.size() > 1 ? StrToIntSafe(AllTrim(suffix.substr(1, 5))) : 0;
}

bool PartnerInUse(int ret, int copy) {
  int formNo = GetFormNo("PS50#" + std::to_string(copy));
  return formNo > 0 && FormInUse(ret, formNo);
}

void FillSlip(int ret, int slip, int partner) {
  auto ps50 = [&](int element) { return FetchElmFNo(ret, partner, element); };
  auto put = [&](int element, const std::string& value) { StoreElmFNo(ret, slip, element, value); };

  put(2, Fin(ret, 39));
  put(4, Fin(ret, 1));
  put(5, Fin(ret, 62).empty() ? std::string() : "TS" + Fin(ret, 62));
  put(9, "");
  put(21, Fin(ret, 7));
  put(22, Fin(ret, 13));
  put(23, Fin(ret, 14));
  put(24, Fin(ret, 15));
  put(25, Fin(ret, 18));
  put(26, Fin(ret, 17));

  put(10, ps50(24).empty() ? std::string("CAN") : ps50(24));
  put(11, ps50(15));
  put(13, ps50(16));
  put(14, ps50(13));
  put(204, ps50(14));
  put(15, ps50(11));
  put(80, ps50(30));
  put(81, ps50(34));
  put(17, ps50(20));
  put(18, ps50(21));
  put(19, ps50(22));
  put(20, ps50(23));

  // A slip whose boxes the preparer keys keeps them.
  if (FetchElmFNo(ret, slip, 29).empty()) return;
  ClearElmRange(ret, slip, kFirstBoxCode, kLastBoxElement);
  double box105 = StrToReal(ps50(31));
  if (box105 > 0) {
    put(32, "105");
    put(34, Cents(box105));
  }

  const double share = StrToReal(FetchElmFNo(ret, slip, 13)) / 100;
  auto ws = [&](int element) { return FetchValue(ret, "T5013WS", element); };
  put(7, Cents(ws(4) * share));
  put(9, Cents(ws(26) * share));
  put(12, Cents(ws(120) * share));
  put(27, Cents(ws(166) * share));

  double otherDividends = 0, eligibleDividends = 0;
  for (int line = kFirstWSLine; line <= kLastWSLine; line += 2) {
    if (line == 4 || line == 26 || line == 120 || line == 166) continue;
    double amount = ws(line);
    if (amount == 0) continue;
    if (FreeT5013BoxSlot(ret, slip) == 0) continue;
    std::string code = T5013BoxOfLine(LineNumber(line));
    std::string text = Fetch(ret, "T5013WS", line - 1);
    PlaceBox(ret, slip, code, amount * share, &text);
    if (code == "129") otherDividends = amount * share;
    if (code == "132") eligibleDividends = amount * share;
  }

  const bool to2013 = LeftStr(Fin(ret, 39), 4) <= "2013";
  const double factor = to2013 ? 1.25 : 1.18;
  const double creditRate = to2013 ? 13.3333 : 11.0169;
  const std::string code = ps50(14);
  if (code != "1" && code != "3" && code != "4") return;
  if (otherDividends > 0) {
    PlaceBox(ret, slip, "130", otherDividends * factor, nullptr);
    PlaceBox(ret, slip, "131", otherDividends * factor * creditRate / 100, nullptr);
  }
  if (eligibleDividends > 0) {
    PlaceBox(ret, slip, "133", eligibleDividends * 1.38, nullptr);
    PlaceBox(ret, slip, "134", eligibleDividends * 1.38 * 15.0198 / 100, nullptr);
  }
}

// A partner taken off the return takes its slip with it, so that neither the
// summary nor the filing counts it.
void EmptySlip(int ret, int slip) {
  ARetData* record = RetData(ret);
  if (!record || !record->HoldsForm(slip)) return;
  if (record->FormLists[slip].HasLines()) record->FormLists[slip].Clear();
  record->FormPresent[slip] = false;
}

}  // namespace

void CalcT5013FIN(int ret, const std::string& key, int formNo) {
  auto& e = WorkValues;
  LoadDollarFields(ret, key, formNo);
  auto tick = [&](int yes, int no, int byDefault) { TickYesNoDefault(ret, formNo, yes, no, byDefault); };
  auto text = [&](int element) { return FetchElmFNo(ret, formNo, element); };
  auto put = [&](int element, const std::string& value) { StoreElmFNo(ret, formNo, element, value); };

  tick(11, 12, 12);
  tick(36, 37, 37);
  tick(40, 41, 40);
  tick(42, 43, 43);
  // Only an empty date takes the calendar year: what was typed stays.
  if (text(38).empty()) put(38, "2014/01/01");
  if (text(39).empty()) put(39, "2014/12/31");
  // A later period end belongs to a later version of the program: the audit
  // names it, and nothing is worked out for it.
  if (text(39) > std::to_string(StrToIntSafe(FederalFiguresOf(ret).Dates.Year) + 1) + "/12/31") return;
  put(45, std::to_string(CountPartners(ret)));
  tick(47, 48, 48);
  tick(50, 51, 51);
  put(63, text(1));
  put(64, text(39));
  put(91, text(1));
  put(92, text(39));
  put(134, text(1));
  put(135, text(39));
  for (int i = 65; i <= 89; i += 2) tick(i, i + 1, i + 1);
  for (int i = 93; i <= 105; i += 2) tick(i, i + 1, i + 1);
  for (int i = 109; i <= 123; i += 2) tick(i, i + 1, i + 1);
  tick(126, 127, 127);
  tick(128, 129, 129);
  e[132] = FetchValue(ret, "PS52", 118);
  if (text(145).empty()) put(145, TodaySlashed());
  tick(148, 149, 148);
  tick(153, 154, 153);
  StoreDollarFields(ret, key, formNo);
}

void CalcT5013WS(int ret, const std::string& key, int formNo) {
  auto& e = WorkValues;
  LoadDollarFields(ret, key, formNo);
  auto all = [&](std::string_view form, int element) { return SumElmAllInst(ret, form, element); };
  e[1] = FetchValue(ret, "PS1", 41);
  e[190] = all("PS2", 29) + all("PS2", 54);
  e[192] = all("PS2", 73) + all("PS2", 92);
  e[194] = all("PS2", 111);
  e[196] = all("PS2", 130);
  e[200] = all("PS2", 152);
  e[198] = all("PS2", 171);
  e[120] = all("PS6", 422);
  e[122] = e[120];
  e[126] = all("PS6", 423);
  e[128] = all("PS6", 424);
  e[130] = all("PS6", 425);
  e[136] = all("PS10", 65);
  e[172] = FetchValue(ret, "PS12", 15);
  e[174] = FetchValue(ret, "PS12", 78);
  e[184] = FetchValue(ret, "PS12", 16);
  e[176] = FetchValue(ret, "PS12", 26);
  e[186] = FetchValue(ret, "PS12", 27);
  e[178] = FetchValue(ret, "PS12", 38);
  e[188] = FetchValue(ret, "PS12", 39);
  e[180] = FetchValue(ret, "PS12", 72);
  e[182] = FetchValue(ret, "PS12", 73);
  e[166] = all("PS8", 232);
  StoreDollarFields(ret, key, formNo);
}

void CalcT5013SUM(int ret, const std::string& key, int formNo) {
  auto& e = WorkValues;
  LoadDollarFields(ret, key, formNo);
  auto put = [&](int element, const std::string& value) { StoreElmFNo(ret, formNo, element, value); };
  put(1, Fin(ret, 7));
  put(2, Fin(ret, 18));
  put(3, Fin(ret, 38));
  put(4, Fin(ret, 39));
  put(5, Fin(ret, 1));
  put(8, std::to_string(CountPartners(ret)));
  FillWhenEmpty(ret, formNo, 18, TodaySlashed());
  FillWhenEmpty(ret, formNo, 21, TodaySlashed());
  const std::string shelter = Fin(ret, 62);
  put(12, shelter.empty() ? std::string() : "Y");
  put(13, shelter.empty() ? std::string() : "TS" + shelter);
  e[14] = SumElmAllInst(ret, "T5013", 7);
  e[15] = SumElmAllInst(ret, "T5013", 9);
  e[264] = SumElmAllInst(ret, "T5013", 12);
  e[266] = SumElmAllInst(ret, "T5013", 27);
  e[7] = SumT5013SlipBox(ret, "110");
  e[91] = SumT5013SlipBox(ret, "120");
  e[140] = SumT5013SlipBox(ret, "210");
  e[149] = FetchValue(ret, "PS52", 33);
  e[150] = FetchValue(ret, "PS52", 34);
  e[154] = FetchValue(ret, "PS52", 78);
  FillWhenEmpty(ret, formNo, 236, TodaySlashed());
  StoreDollarFields(ret, key, formNo);
}

void CalcT5013Slip(int ret, const std::string& key, int formNo) {
  LoadDollarFields(ret, key, formNo);
  TickYesNoDefault(ret, formNo, 29, 30, 29);
  FillWhenEmpty(ret, formNo, 1, "N");
  // The copy caption and number (3, 6, 8) are set by printing just before it
  // calculates the slip; the whole-return order empties them instead.
  StoreDollarFields(ret, key, formNo);
}

void ClearT5013PrintCopy(int ret, int formNo) {
  for (int element : {3, 6, 8}) StoreElmFNo(ret, formNo, element, "");
}

void GenerateT5013Slips(int ret) {
  ARetData* record = RetData(ret);
  if (!record) return;
  // Copies may be added below; walk the numbers as they stand now.
  const std::vector<int> partners = FormNumbersNamed("PS50");
  for (int partner : partners) {
    if (!FormInUse(ret, partner)) continue;
    const int n = StrToIntSafe(FetchElmFNo(ret, partner, 10));
    if (n < 1) continue;
    const std::string suffix = "#" + std::to_string(n);
    if (GetFormNo("T5013" + suffix) == 0 && !AddFormInstance("T5013", suffix)) continue;
    const int slip = GetFormNo("T5013" + suffix);
    record = RetData(ret);
    if (!record->HoldsForm(slip)) continue;
    if (!record->FormLists[slip].HasLines()) InitFormPage(ret, slip);
    // A new slip builds its boxes: until the preparer answers No.
    TickYesNoDefault(ret, slip, 29, 30, 29);
    record->FormPresent[slip] = true;
    FillSlip(ret, slip, partner);
  }
  for (int slip : FormNumbersNamed("T5013")) {
    const FormCatEntry* entry = FindFormEntry(slip);
    if (entry && !PartnerInUse(ret, CopyNumberOfKey(entry->Key()))) EmptySlip(ret, slip);
  }
}

int CountPartners(int ret) {
  int count = 0;
  for (int formNo : FormNumbersNamed("PS50"))
    if (FormInUse(ret, formNo)) ++count;
  return count;
}

double SumT5013SlipBox(int ret, const std::string& box) {
  double total = 0;
  for (int slip : FormNumbersNamed("T5013")) {
    const FormCatEntry* entry = FindFormEntry(slip);
    if (!entry || entry->FormInst.empty()) continue;
    for (int k = 0; k < kBoxTriples; ++k)
      if (FetchElmFNo(ret, slip, kFirstBoxCode + 3 * k) == box)
        total += StrToReal(FetchElmFNo(ret, slip, kFirstBoxCode + 3 * k + 2));
  }
  return total;
}

int FreeT5013BoxSlot(int ret, int slipFormNo) {
  for (int k = 0; k < kBoxTriples; ++k) {
    const int amount = kFirstBoxCode + 3 * k + 2;
    if (StrToReal(FetchElmFNo(ret, slipFormNo, amount)) == 0) return amount;
  }
  return 0;
}

std::string T5013BoxOfLine(const std::string& line) {
  for (const T5013BoxEntry& entry : T5013BoxTable)
    if (entry.Line == line) return entry.Box;
  return {};
}

int T5013FiscalYear(int ret) {
  const std::string year = LeftStr(T5013FinElm1(ret), 4);
  for (char ch : year)
    if (ch < '0' || ch > '9') return 0;
  return year.size() == 4 ? StrToIntSafe(year) : 0;
}

std::string T5013FinElm1(int ret) { return Fin(ret, 1); }
std::string T5013FinElm39(int ret) { return Fin(ret, 39); }
