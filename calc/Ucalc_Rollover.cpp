#include "calc/Ucalc_Rollover.h"

#include "core/Common.h"

std::string ShiftYearDown(std::string_view date, int n) {
  std::string_view year = date.substr(0, 4);
  long long value = IsAllDigits(year) && !year.empty() ? std::stoll(std::string(year)) : 0;
  std::string rest = date.size() > 4 ? std::string(date.substr(4, 6)) : std::string();
  return std::to_string(value - n) + rest;
}
