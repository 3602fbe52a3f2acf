#include "calc/Ucalc_Invest.h"

#include "calc/Ucalc.h"

void CalcINVSTM(int ret, const std::string& key, int formNo) {}

void CalcFINVSTM(int ret, const std::string& key, int formNo) {}

void CalcS1SUPPL(int ret, const std::string& key, int formNo) {}
