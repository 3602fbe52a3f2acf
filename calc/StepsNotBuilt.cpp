#include "calc/StepsNotBuilt.h"

void GenerateT5013Slips(int ret) {}
void FillPS50Pages(int ret) {}
void FillPS50PG3Pages(int ret) {}
