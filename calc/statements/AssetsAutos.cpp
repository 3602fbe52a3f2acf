#include "calc/statements/AssetsAutos.h"

void CalcASSETSB(int, const std::string&, int) {}
void CalcAUTOS(int, const std::string&, int) {}
double AutoListPriceLimit(std::string_view) { return 0; }
double AutoLeaseLimit(std::string_view) { return 0; }
double AutoCostLimit(std::string_view) { return 0; }
