#include "calc/Ucalc_IncomeSlips.h"

#include "calc/Ucalc.h"

void CalcT3INCOME(int ret, const std::string& key, int formNo) {}

void CalcT5INCOME(int ret, const std::string& key, int formNo) {}

void CalcT5013INC(int ret, const std::string& key, int formNo) {}

void CalcPENSINC(int ret, const std::string& key, int formNo) {}

void SumT3IncomeSlips(int ret) {}

void SumT5IncomeSlips(int ret) {}

void SumT5013IncomeSlips(int ret) {}

void UpdateIncomeTotals(int ret, std::string_view key) {}
