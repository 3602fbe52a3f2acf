#include "calc/T3Jacket.h"

#include <cstdint>

#include "calc/CalcFrame.h"
#include "calc/IncomeSlips.h"
#include "calc/YearFigures.h"
#include "cells/ABIL.h"
#include "cells/AVLBLE.h"
#include "cells/PENSINC.h"
#include "cells/S1.h"
#include "cells/S10.h"
#include "cells/S11.h"
#include "cells/S12.h"
#include "cells/S5.h"
#include "cells/S8.h"
#include "cells/S9.h"
#include "cells/T1055.h"
#include "cells/T2038.h"
#include "cells/T3.h"
#include "cells/T3LOSS.h"
#include "cells/T3OTHDED.h"
#include "core/Common.h"
#include "core/DatesAndIds.h"
#include "core/Options.h"
#include "core/Presence.h"
#include "core/ReturnModel.h"
#include "platform/AsciiCase.h"
#include "platform/TextCase.h"

namespace {

// A Yes/No pair and the box ticked when neither is.
struct YesNoPair {
  int tested1;
  int tested2;
  int ticked;
};

constexpr YesNoPair kFirstPairs[] = {{15, 16, 15}, {26, 27, 26}, {34, 35, 34},
                                     {41, 45, 41}, {48, 49, 48}, {47, 59, 47}};

// 134/135 defaults to its second box; 152 and 154 are tested with 141 and 153.
constexpr YesNoPair kSecondPairs[] = {{127, 128, 127}, {130, 131, 130}, {132, 133, 132}, {134, 135, 135},
                                      {136, 137, 136}, {138, 139, 138}, {140, 141, 140}, {142, 143, 142},
                                      {144, 145, 144}, {146, 147, 146}, {157, 158, 157}, {152, 141, 152},
                                      {154, 153, 154}};

constexpr std::string_view kOtherIncomeLabel = "T3 Box 22, T5 Box 17, T5013 Boxes 114/120 other income";

// Trust-type code of box 36, the trust whose capital gains refund is kept.
constexpr int kBox36TrustType = 4;

bool Empty(int ret, int formNo, int element) { return FetchElmFNo(ret, formNo, element).empty(); }

template <std::size_t N>
void TickPairDefaults(int ret, int formNo, const YesNoPair (&pairs)[N]) {
  for (const YesNoPair& pair : pairs) TickYesNoDefault(ret, formNo, pair.tested1, pair.tested2, pair.ticked);
}

void FillWhenEmpty(int ret, int formNo, int element, std::string_view value) {
  if (Empty(ret, formNo, element)) StoreElmFNo(ret, formNo, element, value);
}

bool FormIsPresent(int ret, std::string_view key) { return FormInUse(ret, GetFormNo(key)); }

// Jacket lines that take a form's total while the form is in use.
struct FilledLine {
  Cell line;
  Cell total;  // the form's cell holding the total
};
constexpr FilledLine kFilledLines[] = {
    {T3::L51, T3LOSS::E42},     // non-capital losses of other years
    {T3::L52, T3LOSS::E208},    // net capital losses of other years
    {T3::L54, T3OTHDED::L269},  // other deductions
};


double Sum(int ret, std::string_view formName, int element) { return SumElmAllInst(ret, formName, element); }

}  // namespace

void CalcT3(int ret, const std::string& key, int formNo) { CalcT3Lines(ret, key, formNo, T3Lines::All); }

void CalcT3Income(int ret, const std::string& key, int formNo) { CalcT3Lines(ret, key, formNo, T3Lines::Income); }

void CalcT3ToTaxableIncome(int ret, const std::string& key, int formNo) {
  CalcT3Lines(ret, key, formNo, T3Lines::TaxableIncome);
}

void CalcT3Lines(int ret, const std::string& key, int formNo, T3Lines upTo) {
  auto& e = WorkValues;
  ARetData* record = RetData(ret);
  if (!record) return;

  LoadDollarFields(ret, key, formNo);
  const TaxYearDates& programYear = FederalFiguresOf(ret).Dates;

  // Period: the defaults only when neither date is entered.
  if (Empty(ret, formNo, 14) && Empty(ret, formNo, 17)) {
    StoreElmFNo(ret, formNo, 14, programYear.FirstDay);
    StoreElmFNo(ret, formNo, 17, programYear.LastDay);
  }

  // Province of residence: the practice's default only when it names one;
  // otherwise the line stays empty and the audit asks for it.
  if (IsProvinceCode(OptionValues.Nfl_Prov))
    FillWhenEmpty(ret, formNo, 9, ProvinceNames[ProvinceIndex(OptionValues.Nfl_Prov) - 1]);

  // Yes/No pairs of page 1; the two lines under 15 belong to its answer only.
  TickPairDefaults(ret, formNo, kFirstPairs);
  if (Empty(ret, formNo, 15)) {
    StoreElmFNo(ret, formNo, 18, "");
    StoreElmFNo(ret, formNo, 19, "");
  }

  // What the rest of the engine reads of this return.
  // No jurisdiction for a line that names none: no province's tax is guessed.
  const std::string provinceName = AllTrim(FetchElmFNo(ret, formNo, 9));
  record->Province = IsProvinceName(provinceName) ? ProvinceCodeOfName(provinceName) : std::string();
  SetTrustTypeCode(ret);
  TaxationYear(ret, record->TaxYear);
  record->TaxYearIdx = static_cast<std::uint8_t>(TaxYearIdxForYear(record->TaxYear));

  // Name and address lines
  bool properCase = OptionValues.Capitalization == "ProperCase";
  for (int element : {1, 3, 4, 7}) {
    std::string line = FetchElmFNo(ret, formNo, element);
    StoreElmFNo(ret, formNo, element, properCase ? ProperName(line) : UpperText(line));
  }

  // Yes/No pairs of the other information
  TickPairDefaults(ret, formNo, kSecondPairs);

  // Preparer
  FillWhenEmpty(ret, formNo, 328, OptionValues.Prp_Name);
  FillWhenEmpty(ret, formNo, 329, OptionValues.Prp_Street);
  FillWhenEmpty(ret, formNo, 330, OptionValues.Prp_City);
  FillWhenEmpty(ret, formNo, 331, OptionValues.Prp_Prov);
  FillWhenEmpty(ret, formNo, 332, OptionValues.Prp_Postal);
  FillWhenEmpty(ret, formNo, 333, OptionValues.Prp_Area);
  FillWhenEmpty(ret, formNo, 334, OptionValues.Prp_Tel);
  StoreElmFNo(ret, formNo, 340, OptionValues.Prn_Disclm);

  // Date signed
  FillWhenEmpty(ret, formNo, 339, TodayText());

  // Income
  e[T3::L01] = MaxReal(FetchValue(ret, S1::L24), 0);  // taxable capital gains
  // Gains netted against a deemed loss (T1055 E301 holds them): the net, even when
  // the loss takes it all.
  if (FetchValue(ret, T1055::E301) > 0) e[T3::L01] = MaxReal(FetchValue(ret, T1055::L101), 0);
  e[T3::L02] = FetchValue(ret, PENSINC::E46);  // pension income
  e[T3::L03] = FetchValue(ret, S8::L3);
  e[T3::E140] = FetchValue(ret, S8::L1A);
  e[T3::E77] = FetchValue(ret, S8::L1B);
  e[T3::L04] = FetchValue(ret, S8::L6);  // foreign investment income
  e[T3::L05] = FetchValue(ret, S8::L12);  // other investment income
  e[T3::L96] = Sum(ret, "T2125", 32) + IncomeSlipTotal(ret, kT5013Inc63_15);  // business, gross
  e[T3::L06] = Sum(ret, "T2125", 106) + IncomeSlipTotal(ret, kT5013Inc9_2) +
                IncomeSlipFtcTotal(ret, kT3Income8Ftc);  // business, net
  e[T3::L97] = Sum(ret, "T2042", 66);  // farming, gross
  e[T3::L07] = Sum(ret, "T2042", 148) + IncomeSlipTotal(ret, kT5013Inc22_45_46);  // farming, net
  e[T3::E110] = Sum(ret, "T2121", 35);  // fishing, gross
  e[T3::L08] = Sum(ret, "T2121", 74) + IncomeSlipTotal(ret, kT5013Inc26_47);  // fishing, net
  e[T3::L99] = Sum(ret, "T776", 56);  // rental, gross
  e[T3::L09] = Sum(ret, "T776", 106) + IncomeSlipTotal(ret, kT5013Inc3_49);  // rental, net
  e[T3::L11] = FetchValue(ret, T1055::L116);  // deemed dispositions
  StoreElmFNo(ret, formNo, 160, kOtherIncomeLabel);
  e[T3::E161] = IncomeSlipTotal(ret, kT3Income7) + IncomeSlipTotal(ret, kT5Income11) +
                IncomeSlipTotal(ret, kT5013Inc18);
  e[T3::L19] = e[T3::E161] + e[T3::E118] + e[T3::E120] + e[T3::E122];  // other income
  e[T3::L19_2] = e[T3::L19];
  e[T3::L20] = e[T3::L01] + e[T3::L02] + e[T3::L03] + e[T3::L04] + e[T3::L05] + e[T3::L06] + e[T3::L07] +
                e[T3::L08] + e[T3::L09] + e[T3::L10] + e[T3::L11] + e[T3::L19_2];  // total income
  e[T3::L20_2] = e[T3::L20];

  // Elections, Yes unless answered
  for (int element : {260, 261, 262, 263}) FillWhenEmpty(ret, formNo, element, "Y");

  // Deductions and taxable income
  e[T3::E201] = e[T3::L20_2];
  e[T3::L21] = FetchValue(ret, S8::L17);  // carrying charges
  e[T3::L24] = MaxReal(e[T3::L22] - e[T3::L23], 0);
  e[T3::L24_2] = e[T3::L24];
  e[T3::L25] = FetchValue(ret, ABIL::L23);  // allowable business investment losses
  e[T3::L40] = e[T3::E234] + e[T3::E236] + e[T3::E238] + e[T3::E240] + e[T3::E242];
  e[T3::L40_2] = e[T3::L40];
  e[T3::L41] = e[T3::L21] + e[T3::L24_2] + e[T3::L25] + e[T3::L40_2];  // total deductions
  e[T3::L41_2] = e[T3::L41];
  e[T3::L42] = e[T3::E201] - e[T3::L41_2];
  e[T3::L45] = e[T3::L43] + e[T3::L44];
  e[T3::L45_2] = e[T3::L45];
  e[T3::L46] = e[T3::L42] + e[T3::L45_2];
  if (upTo == T3Lines::Income) {
    StoreDollarFields(ret, key, formNo);
    return;
  }
  e[T3::E202] = FetchValue(ret, S9::L928_4) + FetchValue(ret, AVLBLE::E64);  // allocated to beneficiaries
  e[T3::E203] = FetchValue(ret, AVLBLE::E64);
  e[T3::L47] = MaxReal(e[T3::E202] - e[T3::E203], 0);
  e[T3::L47_2] = e[T3::L47];
  e[T3::L48] = e[T3::L46] - e[T3::L47_2];
  e[T3::L49] = FetchValue(ret, S8::L32);
  e[T3::L50] = e[T3::L48] + e[T3::L49];  // net income
  // Without the form the preparer's own figures stand.
  for (const FilledLine& line : kFilledLines)
    if (FormIsPresent(ret, line.total.form)) e[line.line] = FetchValue(ret, line.total);
  e[T3::L53] = FetchValue(ret, S5::L10);
  e[T3::L55] = e[T3::L51] + e[T3::L52] + e[T3::L53] + e[T3::L54];
  e[T3::L55_2] = e[T3::L55];
  e[T3::L56] = MaxReal(e[T3::L50] - e[T3::L55_2], 0);  // taxable income

  if (upTo == T3Lines::TaxableIncome) {
    StoreDollarFields(ret, key, formNo);
    return;
  }

  // Summary of tax and credits
  bool minTax = MinTaxApplies(ret);
  e[T3::L81] = minTax ? FetchValue(ret, S12::L79) : FetchValue(ret, S11::L55);  // federal tax
  e[T3::L82] = GetProvincialTax(ret);
  e[T3::L83] = FetchValue(ret, S10::L15);  // Part XII.2 tax
  e[T3::L84] = e[T3::L81] + e[T3::L82] + e[T3::L83];
  e[T3::L84_2] = e[T3::L84];  // total tax payable
  e[T3::E316] = FetchValue(ret, T3OTHDED::L316);
  e[T3::E302] = MaxReal(e[T3::E316] - e[T3::E301], 0);
  e[T3::E303] = e[T3::E302];
  e[T3::L86] = minTax && record->Province == "QC" ? FetchValue(ret, S12::L82) : FetchValue(ret, S11::L58);
  e[T3::L87] = FetchValue(ret, T2038::L123);  // investment tax credit
  if (record->TrustType != kBox36TrustType) e[T3::L88] = 0;
  e[T3::L89] = IncomeSlipTotal(ret, kT3Income19);
  e[T3::L93] = e[T3::L85] + e[T3::E303] + e[T3::L86] + e[T3::L87] + e[T3::L88] + e[T3::L89] +
                e[T3::L90];  // total credits
  e[T3::L93_2] = e[T3::L93];
  e[T3::L94] = e[T3::L84_2] - e[T3::L93_2];  // balance

  StoreDollarFields(ret, key, formNo);
}

void TaxationYear(int ret, std::string& year) {
  year = LeftStr(GetReturnYearEnd(ret), 4);
  if (StrToReal(year) == 0) year = FederalFiguresOf(ret).Dates.Year;
}

double T3TaxableIncome(int ret) { return FetchValue(ret, T3::L56); }

double T3Elm256(int ret) { return FetchValue(ret, T3::L50); }

bool IsTestamentaryTrust(int ret) {
  const ARetData* record = RetData(ret);
  return record && (record->TrustType == 0 || record->TrustType == 1);
}

bool IsInterVivosTrust(int ret) { return !IsTestamentaryTrust(ret); }

bool TaxedAtTopRate(int ret) {
  std::string flatRate = UpperAscii(Fetch(ret, "S11", 66));
  if (flatRate == "N") return false;
  if (IsInterVivosTrust(ret)) return true;
  return flatRate == "Y";
}

void ProvincialFormName(std::string_view code, std::string& formName) {
  static constexpr std::string_view kWithForm[] = {"NL", "PE", "NS", "NB", "ON", "MB",
                                                   "SK", "AB", "BC", "NT", "YT", "NU"};
  for (std::string_view withForm : kWithForm)
    if (code == withForm) {
      formName = "T3" + std::string(code);
      return;
    }
  if (code == "QC" || code == "ZZ") formName.clear();
}

std::string JacketLineFilledBy(int ret, std::string_view key, int element) {
  if (key != "T3") return {};
  for (const FilledLine& line : kFilledLines)
    if (line.line.element == element && FormIsPresent(ret, line.total.form)) return std::string(line.total.form);
  return {};
}
