#include "calc/Ucalc_FedRates.h"

#include <cmath>

#include "core/Common.h"

std::array<FedRateRecord, 2> FederalRates{};
int TaxYearIdx = 0;

namespace {

// 2014 federal figures.
FedRateRecord Rates2014() {
  FedRateRecord r;
  r.TopRate = 29.0;
  r.Thresh1 = 43953;
  r.Thresh2 = 87907;
  r.Thresh3 = 136270;
  r.RateTxt1 = "15.0";
  r.RateTxt2 = "22";
  r.RateTxt3 = "26";
  r.RateTxt4 = "29";
  r.CumTax0 = 0;
  r.CumTax1 = std::nearbyint(StrToReal(r.RateTxt1) * r.Thresh1 / 100 + r.CumTax0);
  r.CumTax2 = std::nearbyint(StrToReal(r.RateTxt2) * (r.Thresh2 - r.Thresh1) / 100 + r.CumTax1);
  r.CumTax3 = std::nearbyint(StrToReal(r.RateTxt3) * (r.Thresh3 - r.Thresh2) / 100 + r.CumTax2);
  r.DaysInYear = 365;
  r.LowRate = 15.0;
  r.DonHighRate = 29.0;
  return r;
}

}  // namespace

void InitFederalRates() {
  FedRateRecord rates = Rates2014();
  FederalRates[0] = rates;
  FederalRates[1] = rates;  // the next year's proposed rates are not known: the same
}

const FedRateRecord& CurrentFederalRates() { return FederalRates[TaxYearIdx == 1 ? 1 : 0]; }

double BracketTax(double base, double rate, double low, double high) {
  return base + std::nearbyint((high - low) * rate / 100);
}
