// Steps of the whole-return orders that belong to forms this build does not
// calculate yet (partnership slips and pages). Each does nothing, so the
// orders run whole.
#pragma once

void GenerateT5013Slips(int ret);
void FillPS50Pages(int ret);
void FillPS50PG3Pages(int ret);
