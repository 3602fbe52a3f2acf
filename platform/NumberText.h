// Numbers written as the program's files and screens hold them: '.' as the
// decimal separator, no grouping, whatever the machine's locale.
#pragma once

#include <array>
#include <string>
#include <string_view>

// The value in fixed notation with that many decimals (rounded to nearest), a
// leading '-' when negative; empty for a value that is not finite.
std::string FixedText(double value, int decimals);

// The same text written into the buffer, for callers that compare many texts
// and keep few: the view lasts as long as the buffer.
using FixedTextBuffer = std::array<char, 400>;  // room for any finite double
std::string_view FixedChars(double value, int decimals, FixedTextBuffer& buffer);
