#include "calc/Ucalc_S10S12.h"

#include "calc/Ucalc.h"

void CalcS10(int ret, const std::string& key, int formNo) {}

void CalcS12(int ret, const std::string& key, int formNo) {}

void CalcT3SUM(int ret, const std::string& key, int formNo) {}
