#include "calc/Ucalc_Allocation.h"

#include "calc/Ucalc.h"

void CalcAVLBLE(int ret, const std::string& key, int formNo) {}

void CalcPRBNFR(int ret, const std::string& key, int formNo) {}

void GeneratePRBNFRForms(int ret) {}
