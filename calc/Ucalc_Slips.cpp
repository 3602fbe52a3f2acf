#include "calc/Ucalc_Slips.h"

#include "calc/Ucalc.h"

void CalcT3SUPL(int ret, const std::string& key, int formNo) {}

void CalcT3Slips(int ret) {}

void SumT3SlipBoxes(int ret) {}
