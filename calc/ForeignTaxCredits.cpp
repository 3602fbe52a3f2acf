#include "calc/ForeignTaxCredits.h"

#include <algorithm>
#include <charconv>

#include "calc/provincial/Provincial.h"
#include "calc/CalcFrame.h"
#include "calc/YearFigures.h"
#include "calc/IncomeSlips.h"
#include "calc/Schedule11.h"
#include "core/Common.h"
#include "core/DatesAndIds.h"
#include "core/Presence.h"
#include "core/ReturnModel.h"
#include "platform/AsciiCase.h"

namespace {

constexpr int kForeignCopies = 3;

// The foreign-tax-credit copy a key names: 1 to 3 for "#1" to "#3", else 0.
int ForeignCopyOf(const std::string& key) {
  std::string suffix = FormInstPart(key);
  for (int copy = 1; copy <= kForeignCopies; ++copy)
    if (suffix == "#" + std::to_string(copy)) return copy;
  return 0;
}

std::string ForeignCopyKey(int copy) { return "T3FFT#" + std::to_string(copy); }

const InvestmentTaxCreditFigures& InvestmentTaxCreditFiguresOf(int ret) {
  return kInvestmentTaxCreditFigures[static_cast<std::size_t>(TaxYearIdxOf(ret))];
}

bool SwitchOn(int ret, int formNo, int element) { return UpperAscii(FetchElmFNo(ret, formNo, element)) == "Y"; }

// T3PFT: one block of eleven elements per country, from element b + 1.
constexpr int kBlockStarts[kForeignCopies] = {0, 11, 22};
constexpr int kKeepEnteredTax = 35;  // "Y" keeps the provincial tax typed in each block

}  // namespace

void CalcT3FFT(int ret, const std::string& key, int formNo) {
  const int k = ForeignCopyOf(key);
  if (k == 0) return;  // only copies #1 to #3 are a country's credit
  LoadDollarFields(ret, key, formNo);
  auto& e = WorkValues;
  StoreElmFNo(ret, formNo, 19, Fetch(ret, "FINVSTM", k));  // the country

  // Federal non-business foreign tax credit
  e[1] = std::max(0.0, FetchValue(ret, "FINVSTM", 93 + k) - FetchValue(ret, "S9", 50));  // tax paid
  e[2] = std::max(0.0, FetchValue(ret, "FINVSTM", 90 + k) + IncomeSlipTotal(ret, kT3Income22) -
                           FetchValue(ret, "S9", 25));  // net foreign non-business income
  e[5] = std::max(0.0, FetchValue(ret, "T3", 256) - FetchValue(ret, "T3", 266));  // net income
  if (e[2] > e[5]) e[2] = e[5];
  e[3] = FetchValue(ret, "S11", 104) + FetchValue(ret, "S11", 141);  // basic federal tax
  e[4] = e[5] > 0 ? e[2] / e[5] * e[3] : 0;
  e[6] = std::min(e[4], e[1]);  // non-business credit

  // Federal business foreign tax credit
  const double income = IncomeSlipTotal(ret, IncomeSlipFtcPos(kT3Income8Ftc, k)) +
                        IncomeSlipTotal(ret, IncomeSlipFtcPos(kT5013Inc6Ftc, k));
  const double taxPaid = IncomeSlipTotal(ret, IncomeSlipFtcPos(kT3Income14Ftc, k)) +
                         IncomeSlipTotal(ret, IncomeSlipFtcPos(kT5013Inc67Ftc, k));
  e[7] = std::max(0.0, taxPaid - FetchValue(ret, "S9", 46));
  e[8] = std::max(0.0, income - FetchValue(ret, "S9", 21));
  e[9] = e[3];
  e[11] = e[5];
  e[10] = e[11] > 0 ? e[8] / e[11] * e[9] : 0;
  // Line 12 (federal surtax on income earned outside Canada) is the
  // preparer's alone: S11 33 is the credit on the first 200 of gifts, which
  // would raise the business credit and put every copy in use on a return
  // with a gift.
  e[13] = e[10] + e[12];
  e[14] = e[9] + e[12];
  e[15] = e[6];
  e[16] = std::max(0.0, e[14] - e[15]);
  e[20] = e[16];
  e[17] = std::min({e[13], e[7], e[20]});  // business credit

  e[18] = e[6] + e[17];  // the country's federal foreign tax credit
  StoreDollarFields(ret, key, formNo);
}

void CalcT3PFT(int ret, const std::string& key, int formNo) {
  LoadDollarFields(ret, key, formNo);
  auto& e = WorkValues;
  const bool keepEnteredTax = SwitchOn(ret, formNo, kKeepEnteredTax);
  const double netIncome = FetchValue(ret, ForeignCopyKey(1), 5);  // every block divides by the first copy's

  for (int k = 1; k <= kForeignCopies; ++k) {
    const int b = kBlockStarts[k - 1];
    const std::string copy = ForeignCopyKey(k);
    StoreElmFNo(ret, formNo, b + 1, Fetch(ret, "FINVSTM", k));  // the country
    e[b + 2] = FetchValue(ret, copy, 1);  // foreign non-business tax paid
    e[b + 3] = FetchValue(ret, copy, 6);  // federal non-business credit
    e[b + 6] = std::max(0.0, e[b + 2] - e[b + 3]);
    e[b + 7] = FetchValue(ret, copy, 2) + FetchValue(ret, copy, 8);  // foreign income
    e[b + 8] = netIncome;
    if (!keepEnteredTax) e[b + 9] = ProvTaxForForeignCredit(ret);
    e[b + 10] = e[b + 8] != 0 ? e[b + 7] / e[b + 8] * e[b + 9] : 0;
    if (e[b + 10] > e[b + 9]) e[b + 10] = e[b + 9];
    e[b + 11] = std::min(e[b + 10], e[b + 6]);  // the country's provincial credit
  }
  e[34] = e[11] + e[22] + e[33];
  StoreDollarFields(ret, key, formNo);
}

void BlankT3PFTResults(int ret) {
  const int formNo = GetFormNo("T3PFT");
  ARetData* record = RetData(ret);
  if (formNo < 1 || !record) return;
  if (!record->FormLists[formNo].HasLines()) {
    InitFormPage(ret, formNo);
    return;
  }
  const bool keepEnteredTax = SwitchOn(ret, formNo, kKeepEnteredTax);
  for (int b : kBlockStarts)
    for (int element : {1, 2, 3, 6, 7, 8, 9, 10, 11})
      if (element != 9 || !keepEnteredTax) StoreElmFNo(ret, formNo, b + element, "");
  StoreElmFNo(ret, formNo, 34, "");
}

void CalcT2038(int ret, const std::string& key, int formNo) {
  const InvestmentTaxCreditFigures& itc = InvestmentTaxCreditFiguresOf(ret);
  const std::string_view year = FederalFiguresOf(ret).Dates.Year;
  int yearNumber = 0;
  std::from_chars(year.data(), year.data() + year.size(), yearNumber);
  // Values of the previous calculation of the form: this run's are stored only at the end.
  auto stored = [&](int element) { return FetchValueFNo(ret, formNo, element); };

  LoadDollarFields(ret, key, formNo);
  auto& e = WorkValues;
  StoreElmFNo(ret, formNo, 1, year);

  // Credits earned in the year
  e[4] = e[3] * itc.CertifiedPropertyRate;
  e[8] = e[7] * itc.QualifiedPropertyRate;
  e[33] = e[32] * itc.FlowThroughMiningRate;
  e[12] = e[11] * itc.QualifiedResourceRate;
  e[15] = e[14] * itc.PreProductionMiningRate;
  e[16] = e[4] + e[8] + e[33] + e[12] + e[15];
  e[18] = e[34] + e[35];  // research expenditures
  e[46] = e[18] * itc.ResearchRate;
  for (int wages : {54, 57, 60, 63}) e[wages] = std::min(e[wages], itc.ApprenticeWageCap);
  e[44] = e[54] + e[57] + e[60] + e[63];
  e[43] = e[44] * itc.ApprenticeRate;  // apprenticeship job creation
  e[66] = StrToReal(FetchElmFNo(ret, formNo, 65)) * itc.ChildCareCostPerSpace;
  e[49] = std::min(e[66], e[64]);
  e[48] = e[49] * itc.ChildCareRate;  // child care spaces
  e[19] = e[46] + e[43] + e[48];

  // Recaptured credits
  e[72] = std::min(e[71], e[70]);
  e[73] = e[69] + e[72];
  e[74] = e[73];
  e[28] = e[20] * itc.CertifiedRecaptureRate;
  e[41] = e[39] * itc.ResearchRecaptureRate;
  e[51] = e[74] + e[28] + e[41];

  // Claim against federal tax
  e[21] = stored(142);  // total credit available, as last calculated
  e[22] = S11BalanceForITC(ret);
  e[23] = FetchValue(ret, "S11", 107);
  e[24] = std::max(0.0, e[22] - e[23]);
  e[26] = std::max(0.0, e[24] - e[25]);
  e[47] = e[26];
  e[37] = std::min(e[47], e[21]);
  if (SwitchOn(ret, formNo, 36)) e[37] = e[38];
  if (MinTaxApplies(ret)) {
    e[27] = e[47];
    e[76] = e[27] + e[75];
    e[30] = std::max(0.0, e[76] - e[29]);
    e[31] = e[30];
    e[40] = std::min(e[31], e[21]);
    if (SwitchOn(ret, formNo, 42)) e[40] = e[45];  // the preparer's own minimum-tax claim
    e[37] = 0;
  } else {
    e[27] = e[29] = e[30] = e[31] = e[40] = 0;
  }

  // Total credit available, claim and balance carried forward
  e[138] = stored(16);
  e[152] = stored(19);
  e[142] = e[137] + e[138] + e[152] + e[140];
  e[143] = stored(37);
  if (e[140] > 0) {
    e[125] = e[140];
    e[143] = 0;
  }
  e[145] = stored(111) + stored(123);  // carry-back and refund, as last calculated
  e[146] = std::max(0.0, e[142] - e[143] - e[125] - e[145]);

  // Carry-back to the earlier years
  e[102] = std::max(0.0, e[142] - e[137]);
  e[103] = std::max(0.0, e[143] + e[125] - e[137]);
  e[104] = std::max(0.0, e[102] - e[103]);
  for (int back = itc.CarryBackYears, element = 105; back >= 1; --back, element += 2)
    StoreElmFNo(ret, formNo, element, std::to_string(yearNumber - back));
  e[111] = std::min(e[106] + e[108] + e[110], e[104]);
  StoreElmFNo(ret, formNo, 124, DateToYMDSlash(Today()));

  // Refund of the unused credit
  e[112] = std::max(0.0, e[138] - e[140]);
  e[113] = std::max(0.0, e[143] + e[125] - e[137]);
  e[114] = e[111];
  e[116] = e[113] + e[114];
  e[117] = e[152];
  e[115] = std::max(0.0, e[116] - e[117]);
  e[118] = e[115];
  e[119] = std::max(0.0, e[112] - e[118]);
  e[120] = e[119];
  e[121] = e[119];
  e[122] = itc.RefundRate;
  e[123] = e[121] * e[122];
  StoreDollarFields(ret, key, formNo);
}
