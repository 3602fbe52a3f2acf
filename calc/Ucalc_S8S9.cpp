#include "calc/Ucalc_S8S9.h"

#include "calc/Ucalc.h"

void CalcS8(int ret, const std::string& key, int formNo) {}

void CalcS9(int ret, const std::string& key, int formNo) {}
