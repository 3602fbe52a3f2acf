#include "platform/NumberText.h"

#include <charconv>
#include <cmath>

std::string FixedText(double value, int decimals) {
  if (!std::isfinite(value)) return {};
  // Whole amounts are most of what a return holds: their digits come from the
  // integer, which is far cheaper and gives the same text.
  constexpr double kWholeLimit = 1e15;
  if (value == std::trunc(value) && std::fabs(value) < kWholeLimit && !(value == 0 && std::signbit(value)) &&
      decimals >= 0 && decimals <= 20) {
    char digits[48];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value));
    std::string text(digits, end);
    if (decimals > 0) {
      text += '.';
      text.append(static_cast<std::size_t>(decimals), '0');
    }
    return text;
  }
  char buffer[400];  // room for any finite double in fixed notation
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}
