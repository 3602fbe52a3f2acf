// Income slips the trust received (T3, T5, T5013), pension income, and their totals kept in the return record.
#pragma once

#include <string>
#include <string_view>

void CalcT3INCOME(int ret, const std::string& key, int formNo);
void CalcT5INCOME(int ret, const std::string& key, int formNo);
void CalcT5013INC(int ret, const std::string& key, int formNo);
void CalcPENSINC(int ret, const std::string& key, int formNo);

void SumT3IncomeSlips(int ret);
void SumT5IncomeSlips(int ret);
void SumT5013IncomeSlips(int ret);
void UpdateIncomeTotals(int ret, std::string_view key);
