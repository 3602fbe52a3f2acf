// Schedule 11 (federal income tax) and the political contribution credits.
#pragma once

#include <string>
#include <string_view>

void CalcS11(int ret, const std::string& key, int formNo);
