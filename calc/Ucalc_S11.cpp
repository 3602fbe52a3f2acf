#include "calc/Ucalc_S11.h"

#include "calc/Ucalc.h"

void CalcS11(int ret, const std::string& key, int formNo) {}
