#include "calc/StepsNotBuilt.h"

void CalcBusinessStatements(int ret) {}
void FillT5018ListPages(int ret) {}
void BuildCoverLetter(int ret, const std::string& key, int formNo, int page) {}
