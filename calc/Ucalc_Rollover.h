// Bringing a return of an earlier year forward: the date routines the
// conversion and the calculations share.
#pragma once

#include <string>
#include <string_view>

// The date with its year (characters 1 to 4, 0 when not all digits) less n,
// written without leading zeros, followed by characters 5 to 10 unchanged.
std::string ShiftYearDown(std::string_view date, int n);
