// Steps of the whole-return orders that belong to forms this build does not
// calculate yet (partnership slips and pages, T5018 list pages). Each does
// nothing, so the orders run whole.
#pragma once

#include <string>
#include <string_view>

void FillT5018ListPages(int ret);
void GenerateT5013Slips(int ret);
void FillPS50Pages(int ret);
void FillPS50PG3Pages(int ret);
