// Schedules 8 (investment income) and 9 (income allocated to beneficiaries).
#pragma once

#include <string>
#include <string_view>

// Dividend gross-up and federal dividend credit rates of the tax year, in
// percent; the credits are taken on the grossed-up amount.
struct DividendRates {
  double EligibleGrossUp;
  double EligibleCredit;
  double OtherGrossUp;
  // Dividends other than eligible of a trust year that began before 2014 keep
  // the earlier figures.
  double OtherGrossUpBefore2014;
  double OtherCreditBefore2014;
};

inline constexpr DividendRates kDividendRates2014{38, 15.0198, 18, 25, 13.3333};

void CalcS8(int ret, const std::string& key, int formNo);
void CalcS9(int ret, const std::string& key, int formNo);
