#include "calc/RecalcOrders.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string_view>
#include <vector>

#include "calc/AffectedChains.h"
#include "calc/CalcFrame.h"
#include "calc/IncomeSlips.h"
#include "calc/Allocation.h"
#include "calc/ForeignTaxCredits.h"
#include "calc/BeneficiarySlips.h"
#include "calc/T3Jacket.h"
#include "calc/partnership/T5018Slips.h"
#include "calc/partnership/T5013.h"
#include "calc/provincial/Provincial.h"
#include "calc/statements/Statements.h"
#include "core/Common.h"
#include "core/ChangeWatch.h"
#include "core/Presence.h"
#include "core/ReturnModel.h"
#include "platform/Prompter.h"

namespace {

std::vector<std::string> recalcErrors;
int recalcPasses = 0;

// A step that meets bad data is noted and the order goes on with the next.
template <typename Step>
void Guarded(std::string_view name, Step step) {
  try {
    step();
  } catch (const std::exception& e) {
    recalcErrors.push_back(std::string(name) + ": " + e.what());
  }
}

// The routine of the key, run with its form number (0 when the catalogue
// lacks it: the routine then only computes in the working array).
void Run(int ret, std::string_view key) {
  Guarded(key, [&] { CalcForm(ret, key); });
}

void RunIfInCatalog(int ret, std::string_view key) {
  if (GetFormNo(key) > 0) Run(ret, key);
}

// The first copy, as every return has it, and every other copy in use.
void RunWorksheetCopies(int ret, std::string_view formName) {
  std::string first = std::string(formName) + "#1";
  Run(ret, first);
  ForEachCopyInUse(ret, formName, [&](int formNo) {
    const FormCatEntry* entry = FindFormEntry(formNo);
    if (entry && entry->Key() != first) Run(ret, entry->Key());
  });
}

void CalcT5013SequenceAndFlags(int ret) {
  CalcT5013Sequence(ret);
  RefreshFormsPresent(ret);
}

// The forms in use that no order reached: the elections and the returns beside
// the T3, the adjustment request, and schedule 12, in use on every return, of a
// return the T3 order does not run on. Each is calculated in catalogue order,
// so that opening or printing one finds it as its own calculation leaves it.
void CalcFormsNoOrderReached(int ret, const std::vector<bool>& reached) {
  RefreshFormsPresent(ret);
  const ARetData* record = RetData(ret);
  std::vector<std::string> keys;
  for (const FormCatEntry& entry : FormCatalog) {
    const int formNo = entry.FormNo;
    if (formNo < 1 || !record->HoldsForm(formNo) || !record->FormPresent[static_cast<std::size_t>(formNo)]) continue;
    if (entry.IsSlip || (entry.FormType != "EL" && entry.FormName != "T3ADJ" && entry.FormName != "S12")) continue;
    if (static_cast<std::size_t>(formNo) < reached.size() && reached[static_cast<std::size_t>(formNo)]) continue;
    keys.push_back(entry.Key());
  }
  // Keys first: a calculation may add copies to the catalogue. Twice: a
  // summary comes before the copies it counts (T106 and its slips).
  for (int pass = 0; pass < 2; ++pass)
    for (const std::string& key : keys) Run(ret, key);
  if (!keys.empty()) RefreshFormsPresent(ret);
}

}  // namespace

namespace {

// What the return's calculations keep of it beside its pages, and the
// catalogue's copies: a pass that ends with other ones is not taken as settled.
// (The forms in use are watched as the pages are.)
struct ReturnFacts {
  std::string province;
  std::uint8_t trustType;
  std::string taxYear;
  std::uint8_t taxYearIdx;
  std::size_t catalogued;
  std::size_t forms;
  bool operator==(const ReturnFacts&) const = default;
};

ReturnFacts FactsOf(int ret) {
  const ARetData* record = RetData(ret);
  return {record->Province,   record->TrustType,  record->TaxYear,
          record->TaxYearIdx, FormCatalog.size(), record->FormPresent.size()};
}

}  // namespace

// Runs the order until a pass leaves the return settled: it changed nothing
// (no element ends the pass with another text than it began it with,
// core/ChangeWatch.h), or nothing it read before changing it changed after, so
// that another pass would read and write what this one did. The forms in use
// and the facts the calculations keep must be the same after the pass as
// before. A return still changing after the last pass is named among the
// recalculation's errors, so that it is never taken as settled in silence.
void RunUntilSettled(int ret, const char* order, void (*sequence)(int ret)) {
  for (int pass = 0; pass < kMaxSettlePasses; ++pass) {
    const ReturnFacts before = FactsOf(ret);
    bool settled = false;
    {
      ChangeWatch watch;
      watch.WatchReads();
      sequence(ret);
      settled = !watch.Changed() || !watch.ReadStale();
    }
    ++recalcPasses;
    if (settled && FactsOf(ret) == before) return;
  }
  recalcErrors.push_back(std::string(order) + ": the figures were still changing after " +
                         std::to_string(kMaxSettlePasses) + " passes; recalculate and check them");
}

const std::vector<std::string>& LastRecalcErrors() { return recalcErrors; }

int LastRecalcPasses() { return recalcPasses; }

namespace {

bool OrdersCalculate(int ret, const std::vector<std::string>& keys) {
  const ARetData* record = RetData(ret);
  for (const std::string& key : keys) {
    if (!FindCalcRoutine(key)) continue;  // nothing to calculate
    const int formNo = GetFormNo(key);
    if (formNo < 1 || static_cast<std::size_t>(formNo) >= record->OrdersCalculate.size() ||
        !record->OrdersCalculate[static_cast<std::size_t>(formNo)])
      return false;
  }
  return true;
}

}  // namespace

void RecalcAfterChange(int ret, std::string_view key, bool wholeReturn) {
  if (!RetData(ret)) return;
  std::vector<std::string> keys{std::string(key)};
  for (std::string& target : AffectedForms(key)) keys.push_back(std::move(target));
  if (IsPageName(key))
    for (std::string& page : FormPageKeys(key)) keys.push_back(std::move(page));
  // A chain with a form the orders leave out is calculated here first, whole
  // and in order, as before any order: such a form reads the edited one.
  if (!wholeReturn || !OrdersCalculate(ret, keys))
    for (const std::string& each : keys) CalcForm(ret, each);
  if (wholeReturn) RecalcReturn(ret);
}

void RecalcReturn(int ret) {
  ARetData* record = RetData(ret);
  if (!record) return;
  recalcErrors.clear();
  recalcPasses = 0;
  std::vector<bool> reached;
  NoteCalculatedForms(&reached);
  // The charity worksheets first, every copy in use: the return adds the
  // donees' gifts over all of them.
  RunWorksheetCopies(ret, "T1235");
  RunWorksheetCopies(ret, "T1236");
  Run(ret, "T3010");
  Guarded("T5018 slips", [&] { CalcT5018Forms(ret); });
  if (ReturnHasName(ret)) RunUntilSettled(ret, "T3 order", CalcT3Sequence);
  int t5013fin = GetFormNo("T5013FIN");
  if (t5013fin > 0 && record->FormPresent[t5013fin]) {
    // The summary reads the slips before they are made, and the partners
    // counted are the copies in use; the summary and the list pages are filled
    // by the order, not typed, so their flags follow what the order left. The
    // order and the refresh of the flags are repeated together until settled.
    RunUntilSettled(ret, "Partnership order", CalcT5013SequenceAndFlags);
  }
  record->OrdersCalculate = reached;
  if (FormInUse(ret, GetFormNo("T661"))) Run(ret, "T661");
  NoteCalculatedForms(nullptr);
  CalcFormsNoOrderReached(ret, reached);
  record->Recalced = true;
  if (!recalcErrors.empty()) {
    std::string text = "The return was recalculated, but these calculations stopped on bad data or did not settle:";
    for (const std::string& line : recalcErrors) text += "\n" + line;
    ShowMessage(text);
  }
}

// Each calculation runs after the ones whose lines it reads, so that a pass
// takes an edit whole and another would change nothing (RunUntilSettled): the
// jacket in its parts (calc/T3Jacket.h), the foreign and investment tax
// credits after the basic federal tax of schedule 11 and before the schedule
// reads them back, the provincial forms after the federal tax.
void CalcT3Sequence(int ret) {
  if (IsInterVivosTrust(ret)) {
    int t3 = GetFormNo("T3");
    StoreElmFNo(ret, t3, 23, "");
    StoreElmFNo(ret, t3, 24, "");
  }
  BlankT3PFTResults(ret);  // what the preparer typed on it stays
  AddFormInstance("T3FFT", "#2");
  AddFormInstance("T3FFT", "#3");
  ResetProvincialForms(ret);
  // Every copy of the statements and the slips received, before their totals.
  for (std::string_view name : {"INVSTM", "T3INCOME", "T5INCOME", "T5013INC"})
    ForEachCopyInUse(ret, name, [&](int formNo) {
      const FormCatEntry* entry = FindFormEntry(formNo);
      if (entry && entry->Key() != "INVSTM#1") Run(ret, entry->Key());
    });
  Guarded("income slips", [&] {
    SumT5IncomeSlips(ret);
    SumT3IncomeSlips(ret);
    SumT5013IncomeSlips(ret);
    UpdateIncomeTotals(ret, "ALL");
  });
  Guarded("business statements", [&] { CalcBusinessStatements(ret); });
  // The jacket's lines as far as what they read is in (calc/T3Jacket.h).
  auto t3 = [&](CalcRoutine part) { Guarded("T3", [&] { RunCalcRoutine(part, ret, "T3", GetFormNo("T3")); }); };
  for (std::string_view key : {"POLIT", "ABIL", "INVSTM#1", "FINVSTM", "S2", "S8", "ASSETSB#1", "S1", "T3OTHDED"})
    Run(ret, key);
  t3(CalcT3Income);
  Run(ret, "T1055");
  t3(CalcT3Income);
  for (std::string_view key : {"S1A", "S3", "S4", "S5", "S7", "S8"}) Run(ret, key);
  t3(CalcT3Income);
  Run(ret, "AVLBLE");
  Guarded("T3SUPL", [&] {
    CalcT3Slips(ret);
    SumT3SlipBoxes(ret);
  });
  for (std::string_view key : {"S9", "T3A", "T3LOSS", "T3OTHDED"}) Run(ret, key);
  t3(CalcT3ToTaxableIncome);
  Run(ret, "S8");
  Run(ret, "AVLBLE");
  Guarded("T3SUPL", [&] { SumT3SlipBoxes(ret); });
  Run(ret, "S9");
  t3(CalcT3ToTaxableIncome);
  Run(ret, "S4");
  t3(CalcT3ToTaxableIncome);
  // The investment tax credit takes its claim from what it last calculated:
  // run twice on the basic federal tax, before schedule 11 reads the claim.
  for (std::string_view key : {"S10", "T3DON", "S11", "T2038", "T2038", "S11", "T3FFT#1"}) Run(ret, key);
  RunIfInCatalog(ret, "T3FFT#2");
  RunIfInCatalog(ret, "T3FFT#3");
  for (std::string_view key : {"S11", "S12", "S11"}) Run(ret, key);
  CalcProvincialForms(ret);
  Run(ret, "T3PFT");
  CalcProvincialForms(ret);
  Run(ret, "T3");
  Run(ret, "T3SUM");
  RefreshFormsPresent(ret);
  Run(ret, "T3");
  Guarded("PRBNFR", [&] { GeneratePRBNFRForms(ret); });
  Run(ret, "STATUS");
}

void CalcT5013Sequence(int ret) {
  // The schedules the net income gathers, then the net income itself, so the
  // worksheet's line 1 is this pass's figure.
  RunWorksheetCopies(ret, "PS2");
  RunWorksheetCopies(ret, "PS8");
  RunWorksheetCopies(ret, "PS10");
  RunIfInCatalog(ret, "PS6");  // after PS10, whose line 8 it adds
  RunIfInCatalog(ret, "PS12");
  RunWorksheetCopies(ret, "PS125");
  RunIfInCatalog(ret, "PS1");
  Run(ret, "PS141");
  Run(ret, "T5013WS");
  // Every partner before the slips, on one count of the partners a pass.
  const PartnerCounts counts = CountPartnerTotals(ret);
  ForEachCopyInUse(ret, "PS50", [&](int formNo) {
    const FormCatEntry* entry = FindFormEntry(formNo);
    if (!entry) return;
    const std::string key = entry->Key();
    Guarded(key, [&] { CalcPS50Counted(ret, key, formNo, counts); });
  });
  RunIfInCatalog(ret, "PS52");
  Run(ret, "T5013SUM");
  Guarded("T5013 slips", [&] { GenerateT5013Slips(ret); });
  Run(ret, "T5013FIN");
  Guarded("PS50 pages", [&] {
    FillPS50Pages(ret);
    FillPS50PG3Pages(ret);
  });
  CalcRoutine slip = FindCalcRoutine("T5013#1");
  if (!slip) return;
  ForEachCopyInUse(ret, "T5013", [&](int formNo) {
    const FormCatEntry* entry = FindFormEntry(formNo);
    if (!entry || entry->FormInst.empty()) return;
    const std::string key = entry->Key();
    Guarded(key, [&] {
      slip(ret, key, formNo);
      ClearT5013PrintCopy(ret, formNo);
    });
  });
  // Again on the slips just made, so that an edit settles in one more pass, not two.
  Run(ret, "T5013SUM");
}

void ResetProvincialForms(int ret) {
  // Each form is blanked but for what the preparer enters on it (T3NL keeps
  // also everything above 70); the order calculates them once the taxable
  // income and the federal tax they read are in. A page never prepared has
  // nothing to blank (storing into it would only report missing lines).
  for (std::string_view key :
       {"T3ON", "T3AB", "T3BC", "T3MB", "T3NB", "T3NS", "T3NL", "T3NU", "T3NT", "T3PE", "T3SK", "T3YT"}) {
    Guarded(key, [&] {
      int formNo = GetFormNo(key);
      if (formNo < 1 || !RetData(ret)->FormLists[formNo].HasLines()) return;
      const ElementList& page = RetData(ret)->FormLists[formNo];
      const std::vector<int> kept = ProvincialEntryElements(key);
      const int last = std::min(key == "T3NL" ? 70 : GetFormFields(key), page.Count() - 1);
      // Only lines that hold text need blanking: the form has a thousand.
      std::vector<int> blanked;
      for (const auto& [line, text] : page.FilledText()) {
        if (line > last) break;
        if (line >= 1 && std::find(kept.begin(), kept.end(), line) == kept.end()) blanked.push_back(line);
      }
      for (int element : blanked) StoreElmFNo(ret, formNo, element, "");
    });
  }
}

void CalcProvincialForms(int ret) {
  for (std::string_view key :
       {"T3ON", "T3AB", "T3BC", "T3NB", "T3NS", "T3NL", "T3NU", "T3NT", "T3MB", "T3PE", "T3SK", "T3YT"})
    Run(ret, key);
}
