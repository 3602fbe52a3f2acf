#include "calc/Ucalc_Housekeeping.h"

#include "calc/Ucalc.h"

void CalcSTATUS(int ret, const std::string& key, int formNo) {}

void CalcUSEDFRM(int ret, const std::string& key, int formNo) {}

void CalcCUTPAST(int ret, const std::string& key, int formNo) {}

void CalcTESTFRM(int ret, const std::string& key, int formNo) {}

void CalcFLDMEM(int ret, const std::string& key, int formNo) {}

void CalcFLDTAPE(int ret, const std::string& key, int formNo) {}

void CalcNPAD(int ret, const std::string& key, int formNo) {}

void CalcNPADC(int ret, const std::string& key, int formNo) {}

void CalcPRIVAT(int ret, const std::string& key, int formNo) {}

void CalcADDINFO(int ret, const std::string& key, int formNo) {}

void CalcLETR_1(int ret, const std::string& key, int formNo) {}

void CalcLETR_2(int ret, const std::string& key, int formNo) {}

void CalcT3SL1(int ret, const std::string& key, int formNo) {}

void CalcT3SL23(int ret, const std::string& key, int formNo) {}

void CalcT3SL4(int ret, const std::string& key, int formNo) {}

void CalcT1135(int ret, const std::string& key, int formNo) {}

void CalcPS50PG1(int ret, const std::string& key, int formNo) {}

void CalcPS50PG2(int ret, const std::string& key, int formNo) {}

void CalcPS50PG3(int ret, const std::string& key, int formNo) {}

void CalcT4_1(int ret, const std::string& key, int formNo) {}

void SaveOpenTabsToUsedForms(int ret) {}
