#include "calc/Ucalc_S3S5.h"

#include <algorithm>

#include "calc/Ucalc.h"
#include "calc/Ucalc_FedRates.h"
#include "core/Presence.h"
#include "core/Udeclare.h"

namespace {

// A row of losses of earlier years applied this year, from r: the loss
// available, the loss of its year, that loss at the rate of its year, and the
// part applied (no more than what is available).
void EarlierLossRow(int r, double rate) {
  auto& e = WorkValues;
  e[r + 2] = rate * e[r + 1];
  e[r + 3] = std::min(e[r + 2], e[r]);
}

// The amounts of schedule 5 the preparer types.
bool IsS5Entry(int element) {
  return element == 4 || element == 5 || element == 23 || (element >= 25 && element <= 32) || element == 35 ||
         element == 36 || element == 38 || element == 40 || (element >= 42 && element <= 44) || element == 46 ||
         element == 72 || element == 73;
}

}  // namespace

void CalcS3(int ret, const std::string& key, int formNo) {
  const std::string formKey = key;
  const CapitalGainsFigures& gains = FederalFiguresOf(ret).CapitalGains;
  LoadDollarFields(ret, formKey, formNo);
  auto& e = WorkValues;
  auto S2 = [ret](int element) { return FetchValue(ret, "S2", element); };

  // Losses of earlier years at the rates of their years, first: the
  // application below takes their total of this calculation.
  for (int r : {101, 105, 109}) EarlierLossRow(r, gains.RateOneHalf);
  for (int r : {113, 117}) EarlierLossRow(r, gains.RateTwoThirds);
  for (int r : {121, 125}) EarlierLossRow(r, gains.RateThreeQuarters);
  e[129] = e[104] + e[108] + e[112] + e[116] + e[120] + e[124] + e[128];

  // Eligible taxable capital gains
  e[1] = FetchValue(ret, "S1", 106) + FetchValue(ret, "S1", 114);
  e[2] = S2(6) + S2(21) + S2(3) + S2(24) + S2(9) + S2(27);
  e[5] = e[1] + e[2];
  e[8] = FederalFiguresOf(ret).CapitalGainsInclusionRate * e[5];
  e[11] = e[8] + e[9];
  e[12] = std::max(0.0, FetchValue(ret, "S1", 97));
  e[13] = e[9];
  e[14] = e[12] + e[13];
  e[15] = std::max(0.0, std::min(e[14], e[11]));

  // Net capital losses of other years applied
  e[16] = FetchValue(ret, "T3", 266);
  e[17] = e[14];
  e[18] = e[15];
  e[19] = e[17] - e[18];
  e[20] = std::max(0.0, e[16] - e[19]);
  e[21] = FetchValue(ret, "T3", 232);  // allowable business investment losses
  e[22] = e[20] + e[21];
  e[23] = e[22];
  e[24] = std::max(0.0, e[15] - e[23]);

  // Cumulative net investment loss
  e[26] = e[15];
  e[27] = e[25] + e[26];
  e[28] = e[27];
  e[30] = e[129];
  e[31] = std::max(0.0, e[29] - e[30]);
  e[32] = e[23];
  e[33] = e[31] + e[32];
  e[34] = FetchValue(ret, "S4", 122);
  e[35] = e[33] + e[34];
  e[36] = e[35];
  e[37] = std::max(0.0, e[28] - e[36]);
  e[38] = e[24];
  e[39] = e[37];

  e[42] = e[40] + e[41];
  e[43] = e[42];
  e[44] = std::max(0.0, e[39] - e[43]);
  e[45] = e[44];
  e[46] = std::min(e[38], e[45]);  // eligible taxable capital gains left
  StoreDollarFields(ret, formKey, formNo);
}

void CalcS5(int ret, const std::string& key, int formNo) {
  const std::string formKey = key;
  const CapitalGainsFigures& gains = FederalFiguresOf(ret).CapitalGains;
  const double rate = FederalFiguresOf(ret).CapitalGainsInclusionRate;
  LoadDollarFields(ret, formKey, formNo);
  auto& e = WorkValues;
  auto S1 = [ret](int element) { return FetchValue(ret, "S1", element); };
  auto S2 = [ret](int element) { return FetchValue(ret, "S2", element); };

  // A date before the trust's year deducts nothing and computes nothing; what
  // the preparer typed stays. An empty date counts as before a year that has
  // a start, so a return with neither still gets its deduction.
  const std::string date = FetchElmFNo(ret, formNo, 6);
  if (date < GetT3YearStart(ret)) {
    for (int element = 7; element <= 97; ++element)
      if (!IsS5Entry(element)) e[element] = 0;
    StoreDollarFields(ret, formKey, formNo);
    return;
  }

  // The lines below come first: the deduction at the top takes their results
  // of this calculation.
  e[33] = e[25] + e[26] + e[27] + e[28] + e[29] + e[30] + e[31] + e[32];
  e[34] = e[33];
  e[17] = e[34];
  e[18] = std::max(0.0, e[5] - e[17]);
  e[19] = e[18];
  e[24] = e[4] + e[19] + e[23];

  // Capital gains deductions claimed in earlier years
  e[37] = e[36] / 4;
  e[39] = e[38] / 3;
  e[41] = e[40] / 3;
  e[45] = e[35] + e[36] + e[37] + e[38] + e[39] + e[40] + e[41] + e[42] + e[43] + e[44];

  // Qualified farm or fishing property and shares: the earlier limit
  e[46] = std::min(e[46], gains.EarlierDeductionLimit);
  e[47] = e[45];
  e[48] = std::max(0.0, e[46] - e[47]);
  e[49] = e[48];
  e[50] = S1(106);
  e[51] = S1(114);
  e[55] = S2(21);
  e[54] = S2(24);
  e[56] = S2(27);
  e[52] = FetchValue(ret, "T1055", 206);
  e[53] = FetchValue(ret, "T1055", 214);
  e[57] = e[50] + e[51] + e[52] + e[53] + e[54] + e[55] + e[56];
  e[58] = rate * e[57];
  e[62] = std::min(e[58], e[49]);

  e[87] = gains.EarlierDeductionLimit;
  e[88] = e[45];
  e[89] = std::max(0.0, e[87] - e[88]);
  e[90] = e[89];
  e[91] = S2(6);
  e[92] = S2(3);
  e[93] = S2(9);
  e[94] = e[91] + e[92] + e[93];
  e[95] = rate * e[94];
  e[96] = std::min(e[95], e[90]);

  // The year's limit
  e[63] = gains.DeductionLimit;
  e[84] = e[96];
  e[85] = std::max(0.0, e[63] - e[84]);
  e[86] = e[85];
  e[64] = e[45];
  e[65] = std::max(0.0, e[86] - e[64]);
  e[66] = e[65];
  e[67] = S1(106);
  e[68] = S1(114);
  e[69] = S2(21);
  e[70] = S2(24);
  e[71] = S2(27);
  e[74] = e[67] + e[68] + e[69] + e[70] + e[71] + e[72] + e[73];
  e[75] = rate * e[74];
  e[76] = FetchValue(ret, "S3", 9);
  e[77] = std::max(0.0, e[75] - e[76]);
  e[78] = e[77];
  e[79] = std::min(e[78], e[66]);
  e[80] = e[62];
  e[81] = e[79];
  e[97] = e[96];
  e[82] = e[80] + e[81] + e[97];
  e[83] = e[82];

  // The deduction
  e[7] = FetchValue(ret, "S3", 46);
  e[8] = FetchValue(ret, "S9", 37) + FetchValue(ret, "S9", 122);
  e[9] = std::max(0.0, e[7] - e[8]);
  e[10] = e[9];
  e[11] = e[24];
  e[12] = e[34];
  e[13] = std::max(0.0, e[11] - e[12]);
  e[14] = e[13];
  e[15] = std::max(0.0, e[10] - e[14]);
  e[16] = e[15];
  e[20] = std::max(0.0, FetchValue(ret, "S3", 11));
  e[21] = std::min(e[83], e[66]);
  e[22] = std::min({e[20], e[16], e[21]});  // to line 55 of the return
  StoreDollarFields(ret, formKey, formNo);
}
