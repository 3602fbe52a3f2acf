#include "output/efile/udataGen_Text.h"

#include <cmath>

#include "platform/NumberText.h"
#include "core/Common.h"
#include "core/DatesAndIds.h"
#include "platform/AsciiCase.h"

std::string FilingText(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char ch : text)
    if (static_cast<unsigned char>(ch) >= 0x20) result += ch;
  return result;
}

std::string FilingSlice(std::string_view text, int from, int n) { return MidStr(FilingText(text), from, n); }

std::string FilingNameSlice(std::string_view text, int from, int n) {
  std::string filed = FilingText(text);
  std::erase(filed, '.');
  return MidStr(filed, from, n);
}

std::string StripSpacesAndDashes(std::string_view text) { return RemoveChar(RemoveSpaces(text), '-'); }

std::string FilingPostalCode(std::string_view text) { return FilingSlice(UpperAscii(StripSpacesAndDashes(text)), 1, 10); }

std::string FilingPhone(std::string_view text) {
  if (std::optional<std::string> number = SevenDigitPhone(RemoveSpaces(text))) return *number;
  return FilingSlice(RemoveSpaces(text), 1, 8);
}

std::string EscapeEntities(std::string_view text) {
  std::string result;
  result.reserve(text.size() + 16);
  for (char ch : text) {
    switch (ch) {
      case '&': result += "&amp;"; break;
      case '<': result += "&lt;"; break;
      case '"': result += "&quot;"; break;
      case '>': result += "&gt;"; break;
      case '\'': result += "&apos;"; break;
      default: result += ch;
    }
  }
  return result;
}

std::string CentsText(std::int64_t cents) {
  std::string sign = cents < 0 ? "-" : "";
  std::uint64_t magnitude = cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
  std::string fraction = std::to_string(magnitude % 100);
  if (fraction.size() < 2) fraction.insert(0, 1, '0');
  return sign + std::to_string(magnitude / 100) + "." + fraction;
}

std::int64_t CentsOf(std::string_view text) {
  double value = StrToReal(text);
  if (!std::isfinite(value)) return 0;
  // Far wider than any amount element: refused by width, never wrapped.
  if (std::fabs(value) > 9e15) return value < 0 ? -900'000'000'000'000'000 : 900'000'000'000'000'000;
  return std::llround(RoundCents(value) * 100);
}
