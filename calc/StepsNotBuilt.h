// Steps of the whole-return orders that belong to forms this build does not
// calculate yet (business statements, T5018 list pages, the cover letter). Each does nothing, so the orders
// run whole.
#pragma once

#include <string>
#include <string_view>

void CalcBusinessStatements(int ret);
void FillT5018ListPages(int ret);
void BuildCoverLetter(int ret, const std::string& key, int formNo, int page);
