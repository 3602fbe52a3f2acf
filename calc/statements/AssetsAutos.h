// The assets schedule ASSETSB and the motor-vehicle chart AUTOS: each copy
// computes its asset's or vehicle's allowance and shares it among up to three
// statements through its link rows.
#pragma once

#include <string>
#include <string_view>

void CalcASSETSB(int ret, const std::string& key, int formNo);
void CalcAUTOS(int ret, const std::string& key, int formNo);

// The vehicle ceilings of the year (first four characters of the date the
// vehicle was bought or leased), compared as text.
double AutoListPriceLimit(std::string_view year);
double AutoLeaseLimit(std::string_view year);  // per month
double AutoCostLimit(std::string_view year);
