// Investment statements and the capital-gains supplement.
#pragma once

#include <string>
#include <string_view>

void CalcINVSTM(int ret, const std::string& key, int formNo);
void CalcFINVSTM(int ret, const std::string& key, int formNo);
void CalcS1SUPPL(int ret, const std::string& key, int formNo);
