// The federal brackets, rates and constants of the tax year. Record 0 serves
// returns of 2014 and earlier, record 1 a later year (planning); this build
// holds the 2014 figures in both.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct FedRateRecord {
  double TopRate = 0;  // percent
  double Thresh1 = 0;
  double Thresh2 = 0;
  double Thresh3 = 0;
  std::string RateTxt1;  // bracket rates in percent, as text (at most 6)
  std::string RateTxt2;
  std::string RateTxt3;
  std::string RateTxt4;
  double CumTax0 = 0;  // tax accumulated at the start of each bracket
  double CumTax1 = 0;
  double CumTax2 = 0;
  double CumTax3 = 0;
  std::int32_t DaysInYear = 0;
  double LowRate = 0;      // donation credit on the first part of gifts, percent
  double DonHighRate = 0;  // on the rest
};

extern std::array<FedRateRecord, 2> FederalRates;
// 1 when the return whose jacket was calculated last ends after 2014.
extern int TaxYearIdx;

void InitFederalRates();
// The record of the current tax-year index.
const FedRateRecord& CurrentFederalRates();
// The tax accumulated at high when base is the tax at low and rate (percent)
// applies between them; the band is rounded to the dollar, halves to even.
double BracketTax(double base, double rate, double low, double high);

// The part of a capital gain that is taxable in 2014.
inline constexpr double kCapitalGainsInclusionRate = 0.5;

// Dividend gross-up and federal dividend credit rates of the tax year, in
// percent; the credits are taken on the grossed-up amount. The schedules, the
// amounts available and the slips all read them here, so a slip's credit is
// the schedule's to the cent.
struct DividendRates {
  double EligibleGrossUp;
  double EligibleCredit;
  double OtherGrossUp;
  double OtherCredit;
  // Dividends other than eligible of a trust year that began before 2014 keep
  // the earlier figures.
  double OtherGrossUpBefore2014;
  double OtherCreditBefore2014;
};

inline constexpr DividendRates kDividendRates2014{38, 15.0198, 18, 11.0169, 25, 13.3333};
