// Steps of the whole-return orders that belong to forms this build does not
// calculate yet (business statements, partnership slips and
// pages, the cover letter). Each does nothing, so the orders
// run whole.
#pragma once

#include <string>
#include <string_view>

void CalcBusinessStatements(int ret);
void GenerateT5013Slips(int ret);
void FillPS50Pages(int ret);
void FillPS50PG3Pages(int ret);
void BuildCoverLetter(int ret, const std::string& key, int formNo, int page);
