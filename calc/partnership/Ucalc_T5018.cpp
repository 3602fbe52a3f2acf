#include "calc/partnership/Ucalc_T5018.h"

#include "calc/Ucalc.h"
#include "calc/returns/ReturnsCommon.h"
#include "core/Common.h"
#include "core/Common2.h"
#include "core/Presence.h"
#include "core/Udeclare.h"

namespace {

constexpr int kSlotsPerPage = 3;
constexpr int kSlotWidth = 30;
constexpr int kSlipCopyOffset = 30;  // the slip's second block, 31 to 47

// The slips the summary counts and the filing files: an amount above 0.
bool SlipHasAmount(int ret, int formNo) { return StrToReal(FetchElmFNo(ret, formNo, 2)) > 0; }

// A page of the catalogue, added when missing, prepared empty; 0 when no
// more copies can be held.
int ListPage(int ret, int page) {
  const std::string suffix = "#" + std::to_string(page);
  if (!AddFormInstance("T5018G", suffix)) return 0;
  const int formNo = GetFormNo("T5018G" + suffix);
  if (formNo > 0 && !RetData(ret)->FormLists[formNo].HasLines()) InitFormPage(ret, formNo);
  return formNo;
}

}  // namespace

void CalcT5018L(int ret, const std::string& key, int formNo) {
  LoadDollarFields(ret, key, formNo);
  auto& e = WorkValues;
  StoreElmFNo(ret, formNo, 1, Fetch(ret, "T5018S", 1));  // the payer's period end
  StoreElmFNo(ret, formNo, 16, Fetch(ret, "T5018S", 3));  // the payer's name
  StoreElmFNo(ret, formNo, 17, "");
  // A business or filer number makes the recipient no person; a SIN makes it
  // no business.
  if (!FetchElmFNo(ret, formNo, 3).empty() || !FetchElmFNo(ret, formNo, 5).empty())
    for (int element : {6, 7, 8}) StoreElmFNo(ret, formNo, element, "");
  if (!FetchElmFNo(ret, formNo, 4).empty()) StoreElmFNo(ret, formNo, 9, "");
  // Before the copy: a copy of the code as typed would turn into "CAN" only on
  // the next calculation, so the slip would never settle.
  if (FetchElmFNo(ret, formNo, 15).size() < 3) StoreElmFNo(ret, formNo, 15, "CAN");
  StoreElmFNo(ret, formNo, 31, FetchElmFNo(ret, formNo, 1));
  e[32] = e[2];
  for (int element = 3; element <= 17; ++element)
    StoreElmFNo(ret, formNo, element + kSlipCopyOffset, FetchElmFNo(ret, formNo, element));
  StoreDollarFields(ret, key, formNo);
}

void CalcT5018S(int ret, const std::string& key, int formNo) {
  LoadDollarFields(ret, key, formNo);
  auto& e = WorkValues;
  TickYesNoDefault(ret, formNo, 10, 11, 10);
  StoreElmFNo(ret, formNo, 12, WholeText(CountT5018Slips(ret)));
  // The slips counted, as the filing totals them.
  e[13] = 0;
  for (int slip : FormNumbersNamed("T5018L"))
    if (SlipHasAmount(ret, slip)) e[13] += StrToReal(FetchElmFNo(ret, slip, 2));
  DefaultText(ret, formNo, 19, TodayText());
  StoreElmFNo(ret, formNo, 17, RemoveSpaces(FetchElmFNo(ret, formNo, 17)));
  StoreDollarFields(ret, key, formNo);
}

void CalcT5018G(int ret, const std::string& key, int formNo) {
  LoadDollarFields(ret, key, formNo);
  StoreDollarFields(ret, key, formNo);
}

void FillT5018ListPages(int ret) {
  ARetData* record = RetData(ret);
  if (!record || GetFormNo("T5018G#1") < 1) return;
  const std::string payerNumber = Fetch(ret, "T5018S", 2);
  for (int formNo : FormNumbersNamed("T5018G")) {
    InitFormPage(ret, formNo);
    record->FormPresent[static_cast<std::size_t>(formNo)] = false;
  }
  int page = 1;
  int slot = 0;
  int pageNo = ListPage(ret, page);
  ForEachCopyInUse(ret, "T5018L", [&](int slip) {
    if (!SlipHasAmount(ret, slip)) return;
    if (slot == kSlotsPerPage) {
      pageNo = ListPage(ret, ++page);
      slot = 0;
    }
    if (pageNo < 1) return;
    const int base = kSlotWidth * slot;
    for (int element = 1; element <= 16; ++element)
      StoreElmFNo(ret, pageNo, base + element, FetchElmFNo(ret, slip, element));
    StoreElmFNo(ret, pageNo, base + 17, payerNumber);
    record->FormPresent[static_cast<std::size_t>(pageNo)] = true;
    ++slot;
  });
}

void CalcT5018Forms(int ret) {
  const int summary = GetFormNo("T5018S");
  if (summary > 0 && (FormInUse(ret, summary) || CountFormInst(ret, "T5018L") > 0)) {
    ForEachCopyInUse(ret, "T5018L", [&](int slip) { CalcForm(ret, GetFormKey(slip)); });
    if (!RetData(ret)->FormLists[summary].HasLines()) InitFormPage(ret, summary);
    CalcForm(ret, "T5018S");
  }
  FillT5018ListPages(ret);
}
