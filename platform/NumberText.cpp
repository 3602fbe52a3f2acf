#include "platform/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>

std::string_view FixedChars(double value, int decimals, FixedTextBuffer& buffer) {
  if (!std::isfinite(value)) return {};
  char* const first = buffer.data();
  char* const last = first + buffer.size();
  // Whole amounts are most of what a return holds: their digits come from the
  // integer, which is far cheaper and gives the same text.
  constexpr double kWholeLimit = 1e15;
  constexpr int kMaxWholeDecimals = 20;
  if (value == std::trunc(value) && std::fabs(value) < kWholeLimit && !(value == 0 && std::signbit(value)) &&
      decimals >= 0 && decimals <= kMaxWholeDecimals) {
    char* end = std::to_chars(first, last, static_cast<long long>(value)).ptr;
    if (decimals > 0) {
      *end++ = '.';
      std::memset(end, '0', static_cast<std::size_t>(decimals));
      end += decimals;
    }
    return {first, static_cast<std::size_t>(end - first)};
  }
  auto [end, ec] = std::to_chars(first, last, value, std::chars_format::fixed, decimals);
  return ec == std::errc() ? std::string_view(first, static_cast<std::size_t>(end - first)) : std::string_view();
}

std::string FixedText(double value, int decimals) {
  FixedTextBuffer buffer;
  return std::string(FixedChars(value, decimals, buffer));
}
