// What the letter designer decides without a window: the templates each
// template type lists, the keywords a letter's text holds and which the
// keyword table refuses.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class TemplateType { DefaultCovering = 0, SpecificClients = 1, AllDefault = 2 };

// The folder the type lists and its template file names, sorted.
std::vector<std::string> LoadTemplateList(TemplateType type, std::string& folder);

// A keyword a letter may hold: the table's, the template language's own
// (Date, the tax years, Else, Endif) and the Line_, Form_, FNum and FImg names.
bool IsAcceptedLetterKeyword(std::string_view keyword);

// The first keyword of the text the keyword table does not accept; empty when
// every one is accepted, or when the brackets are not in pairs (then the
// message "Keyword opening and closing brackets are not in pairs" was shown).
std::string ValidateLetter(std::string_view utf8Text);

// Where the keyword stands in the text, in characters (UTF-16 units, as the
// editor counts them), each occurrence without regard to case.
std::vector<int> KeywordOccurrences(std::string_view utf8Text, std::string_view keyword);
