#include "core/Common2.h"

#include <algorithm>

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

bool AllIntChars(std::string_view text) { return std::all_of(text.begin(), text.end(), IsIntChar); }

}  // namespace

int CheckDigit9(std::string_view text) {
  if (text.size() < 8 || !IsAllDigits(text.substr(0, 8))) return -1;
  int sum = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    int digit = text[i] - '0';
    if (i % 2 == 1) {
      digit *= 2;
      if (digit > 9) digit -= 9;
    }
    sum += digit;
  }
  return (10 - sum % 10) % 10;
}

bool IsValidNineDigit(std::string_view text) {
  if (text.empty()) return true;
  if (text.size() != 9 || !IsDigit(text[8])) return false;
  return CheckDigit9(text) == text[8] - '0';
}

bool IsValidBusNo(std::string_view text) {
  if (text.empty()) return true;
  if (text.size() != 15) return false;
  if (text[9] != 'R' && text[9] != 'r') return false;
  if (IsIntChar(text[10])) return false;
  if (!AllIntChars(text.substr(0, 9)) || !AllIntChars(text.substr(11, 4))) return false;
  return IsValidNineDigit(text.substr(0, 9));
}

bool IsValidPostal(std::string_view text) {
  std::string code = RemoveSpaces(text);
  if (code.size() < 6) return false;
  for (std::size_t i = 0; i < 6; ++i)
    if (IsIntChar(code[i]) != (i % 2 == 1)) return false;
  return true;
}

bool IsPhoneNumber(std::string_view text) {
  std::string number(text);
  if (number.size() >= 4 && number[3] == '-') number = AllTrim(RemoveChar(number, '-'));
  return number.size() == 7 && AllIntChars(number);
}

bool IsValidEmail(std::string_view text) {
  return text.empty() ||
         (text.find('@') != std::string_view::npos && text.find('.') != std::string_view::npos);
}
