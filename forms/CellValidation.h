// The check a cell's text passes before it is stored: a fixed table of rules
// chosen by form key and element (dates with an upper year limit, the trust
// account, X-or-blank cells, cells with a short list of values, the
// industry-code cells). A date is rewritten into its stored form first, and
// the rewritten text is what the caller stores. Cells that no rule names are
// accepted as typed.
#pragma once

#include <string>
#include <string_view>

#include "forms/CellDisplay.h"

inline constexpr int kTaxYear = 2014;

// True when the text may be stored in element of the form key. A date rule
// rewrites text in place (at most maxLength characters). On refusal the
// rule's message has been shown. The return gives the other end of a period
// (a period may not end before it starts).
bool ValidateCell(int ret, std::string_view key, int element, int maxLength, std::string& text);

// What the cell's kind asks of any form: a postal-code cell stores a Canadian
// code as "A9A 9A9" and refuses one that is not a Canadian code while the
// address is in Canada (its form's country cell empty or Canada); a telephone
// cell stores "999-9999". An identification cell the filing file takes takes
// at most the characters the agency's layout holds for it. Empty passes. On
// refusal the message has been shown.
bool ValidateCellInput(int ret, std::string_view key, int element, CellInput input, std::string& text);
// The most characters the identification cell may hold; 0 for a cell without limit.
int IdentificationLimit(std::string_view key, int element);

// "yyyy-mm-dd" (or "yyyy/mm/dd") with a year from 1880 to maxYear; empty passes.
bool CheckDateDash(std::string& text, int maxYear, int maxLength = 255);
bool CheckDateSlash(std::string& text, int maxYear, int maxLength = 255);
bool CheckXOrBlank(std::string_view text);
// One of the comma-separated values, without regard to case; empty passes.
bool CheckAcceptableValues(std::string_view list, std::string_view text);
// The industry outline of the program folder, which the picker shows.
inline constexpr const char* kIndustryOutlineFile = "NAICS.D";
// A six-digit code of that outline; empty passes. An industry-code cell
// keeps no other text, typed or picked.
bool CheckIndustryCode(std::string_view text);
