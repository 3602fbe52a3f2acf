// Beneficiary slips T3SUPL, their totals, and their print copies.
#pragma once

#include <string>
#include <string_view>

void CalcT3SUPL(int ret, const std::string& key, int formNo);

void CalcT3Slips(int ret);
void SumT3SlipBoxes(int ret);
