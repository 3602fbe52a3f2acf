#include "calc/Ucalc_S11.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "calc/Ucalc.h"
#include "calc/Ucalc_Display.h"
#include "calc/Ucalc_FedRates.h"
#include "calc/Ucalc_T3.h"
#include "core/Common.h"
#include "core/Presence.h"
#include "core/Udeclare.h"
#include "platform/NumberText.h"

namespace {

double CreditFromBands(std::span<const CreditBand> bands, double amount) {
  // A refund of contributions earns no credit back.
  if (amount < 0) return 0;
  // Whole dollars, halves to even: the band a contribution falls in, on purpose
  // not the cents rounding.
  double rounded = std::nearbyint(amount);
  for (const CreditBand& band : bands)
    if (rounded <= band.upTo) return std::min(band.base + band.rate * (amount - band.from), band.cap);
  return 0;
}

// --- schedule 11 ----------------------------------------------------------------------

// Elements of the bracket chart; only the row of the bracket in use is filled.
constexpr int kBracketChart[] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                 16, 17, 18, 19, 20, 21, 22, 56, 57, 58, 59, 60, 61, 62};

// A rate as every rate cell of the schedule shows it: the percentage without
// trailing zeros ("15", "54.5455").
std::string RateText(double percent) {
  std::string text = FixedText(percent, 4);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// A threshold as the chart's column headings show it: whole dollars, with
// thousands separators.
std::string ThresholdText(double amount) { return PictureAmountText(std::nearbyint(amount), true, false); }

}  // namespace

double FedPoliticalCredit(double amount) { return CreditFromBands(kFederal2014.PoliticalCredit, amount); }

double ProvPoliticalCredit(std::string_view provinceCode, double amount) {
  const ProvincialFigures* figures = ProvincialFiguresOf(provinceCode);
  return figures ? CreditFromBands(figures->PoliticalCredit, amount) : 0;
}

double T3PFTElm34(int ret) { return FetchValue(ret, "T3PFT", 34); }

double S11BalanceForITC(int ret) {
  int s11 = GetFormNo("S11");
  auto stored = [&](int element) { return FetchValueFNo(ret, s11, element); };
  return std::max(0.0, stored(104) - stored(105) - stored(107) - stored(109) - stored(116) - stored(117));
}

void CalcS11(int ret, const std::string& key, int formNo) {
  const std::string formKey = key;
  LoadDollarFields(ret, formKey, formNo);
  auto& e = WorkValues;
  auto text = [&](int element, std::string_view value) { StoreElmFNo(ret, formNo, element, value); };
  auto textValue = [&](int element) { return FetchValueFNo(ret, formNo, element); };
  const ARetData* record = RetData(ret);
  const std::string province = record ? record->Province : std::string();

  for (int element : kBracketChart) {
    text(element, "");
    e[element] = 0;
  }

  const FederalFigures& figures = FederalFiguresOf(ret);
  const FedRateRecord& rates = figures.Rates;
  const DonationFigures& gifts = figures.Donations;
  const DividendRates& dividends = figures.Dividends;
  text(48, ThresholdText(rates.Thresh1));
  text(49, ThresholdText(rates.Thresh1));
  text(50, ThresholdText(rates.Thresh2));
  text(51, ThresholdText(rates.Thresh2));
  text(52, ThresholdText(rates.Thresh3));
  text(64, ThresholdText(rates.Thresh3));
  text(5, "0.00");
  text(11, RateText(StrToReal(rates.RateTxt1)));
  text(12, RateText(StrToReal(rates.RateTxt2)));
  text(13, RateText(StrToReal(rates.RateTxt3)));
  text(59, RateText(StrToReal(rates.RateTxt4)));
  // The top rate and the two donation-credit rates are shown as rates, not
  // kept as amounts.
  const double topRate = rates.TopRate;
  const double lowRate = rates.LowRate;
  const double donationHighRate = rates.DonHighRate;
  text(54, RateText(topRate));
  text(55, RateText(lowRate));
  text(63, RateText(donationHighRate));
  e[6] = rates.Thresh1;
  e[7] = rates.Thresh2;
  e[57] = rates.Thresh3;
  e[17] = rates.CumTax0;
  e[18] = rates.CumTax1;
  e[19] = rates.CumTax2;
  e[61] = rates.CumTax3;

  e[1] = T3TaxableIncome(ret);

  // Tax on taxable income: the flat top rate, or the bracket the income falls in.
  if (TaxedAtTopRate(ret)) {
    e[53] = e[1];
    e[23] = e[53] * topRate / 100;
  } else {
    e[53] = 0;
    e[23] = 0;
    if (e[1] <= e[6]) {
      e[2] = e[1];
      e[8] = MaxReal(0, e[2] - textValue(5));
      e[14] = textValue(11) * e[8] / 100;
      e[20] = e[14] + e[17];
    } else if (e[1] <= e[7]) {
      e[3] = e[1];
      e[9] = MaxReal(0, e[3] - e[6]);
      e[15] = textValue(12) * e[9] / 100;
      e[21] = e[15] + e[18];
    } else if (e[1] <= e[57]) {
      e[4] = e[1];
      e[10] = MaxReal(0, e[4] - e[7]);
      e[16] = textValue(13) * e[10] / 100;
      e[22] = e[16] + e[19];
    } else {
      e[56] = e[1];
      e[58] = MaxReal(0, e[56] - e[57]);
      e[60] = textValue(59) * e[58] / 100;
      e[62] = e[60] + e[61];
    }
  }
  e[138] = std::max({e[20], e[21], e[22], e[62], e[23]});
  e[140] = e[138] + e[139];

  // Donations and gifts.
  e[41] = FetchValue(ret, "T3DON", 119) - FetchValue(ret, "T3DON", 1);
  e[40] = FetchValue(ret, "T3DON", 1);
  e[39] = FetchValue(ret, "T3DON", 7);
  e[42] = e[41] + e[40] + e[39];
  e[24] = e[42];
  e[25] = FetchValue(ret, "T3DON", 156) * gifts.RecaptureShare;  // of recaptured CCA on donated property
  e[26] = FetchValue(ret, "T3DON", 165) * gifts.GainsShare;      // of taxable gains on gifts of capital property
  e[65] = T3Elm256(ret);
  e[27] = MaxReal(0, e[65] * gifts.NetIncomeShare);  // of net income
  e[28] = e[25] + e[26] + e[27];     // donations limit
  e[29] = MinReal(e[28], e[24]);
  e[31] = e[29] + e[30];
  e[38] = MinReal(FetchValue(ret, "T3DON", 110), e[31]);
  e[32] = MinReal(e[38], gifts.LowRateBand);
  e[33] = e[32] * lowRate / 100;
  e[34] = MaxReal(0, e[38] - gifts.LowRateBand);
  e[35] = e[34] * donationHighRate / 100;
  e[36] = e[33] + e[35];
  e[37] = e[36];

  // Dividend tax credits.
  e[101] = FetchValue(ret, "S8", 34);
  e[120] = e[101] * dividends.EligibleCreditOfGrossUp / 100;
  e[121] = FetchValue(ret, "S8", 35);
  e[122] = e[121] * dividends.OtherCreditOfGrossUp / 100;
  e[44] = FetchValue(ret, "S8", 43);
  e[43] = e[44] * dividends.OtherCreditOfGrossUpBefore2014 / 100;
  e[141] = e[120] + e[122] + e[43];
  e[123] = e[141];

  // Basic federal tax.
  e[142] = e[37];
  e[144] = e[123] + e[142];
  e[145] = e[144];
  e[115] = MaxReal(0, e[140] - e[145]);
  e[143] = FetchValue(ret, "S12", 207);  // minimum tax carried over
  e[146] = MaxReal(0, e[115] - e[143]);

  // Surtax on income not subject to provincial or territorial tax: always on
  // this run's tax, so a change of income is never taxed on an old amount.
  if (province == "ZZ") {
    e[102] = e[146];
    e[103] = e[102] * figures.NonResidentSurtax.Percent / 100;
  } else {
    e[102] = 0;
    e[103] = 0;
  }
  e[104] = e[146] + e[103];

  if (province == "ZZ") {
    e[105] = 0;
  } else {
    e[105] = MaxReal(0, FetchValue(ret, "T3FFT#1", 18) + FetchValue(ret, "T3FFT#2", 18) +
                            FetchValue(ret, "T3FFT#3", 18));
  }

  e[106] = FetchValue(ret, "POLIT", 22);
  e[107] = FedPoliticalCredit(e[106]);

  // Investment tax credit, less the part allocated to beneficiaries.
  e[108] = MaxReal(0, FetchValue(ret, "T2038", 143) - FetchValue(ret, "S9", 78));

  e[110] = e[105] + e[107] + e[108] + e[109] + e[116] + e[117];
  e[111] = e[110];
  e[118] = MaxReal(0, e[104] - e[111]);
  e[112] = e[118] + e[119];

  // Refundable Quebec abatement on the basic federal tax; under minimum tax
  // the basic tax the preparer entered on line 148 takes its place.
  if (province == "QC") {
    e[113] = MinTaxApplies(ret) && e[148] != 0 ? e[148] : e[146];
    e[114] = e[113] * figures.QuebecAbatement.Percent / 100;
  } else {
    e[113] = 0;
    e[114] = 0;
  }

  StoreDollarFields(ret, formKey, formNo);
}
