#include "calc/StepsNotBuilt.h"

void CalcBusinessStatements(int ret) {}
void GenerateT5013Slips(int ret) {}
void FillPS50Pages(int ret) {}
void FillPS50PG3Pages(int ret) {}
void BuildCoverLetter(int ret, const std::string& key, int formNo, int page) {}
