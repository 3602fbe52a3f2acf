// Rich-text letters: which template a letter page shows, the keywords a
// template names, and the merge of a template with one open return.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "output/letters/RtfDocument.h"

// The template form ALETTER merges: a file name of the program folder, or a
// whole path (a client's template handed on by the designer's Print).
extern std::string CurLetterTemplate;

bool IsLetterForm(std::string_view formKey);
// Before forms are printed: when one of them is a letter, the covering letter
// or the invoice and the practice has no name in its settings, says so (the
// letterhead and the signature come from there). True when it was said.
bool WarnOfLetterWithoutPractice(const std::vector<std::string>& formKeys);
// The ClientLetters folder of the data folder in use, made when missing;
// std::runtime_error "Cannot create letters directory ..." when it cannot be.
std::string ClientLettersDir();
// The file name of the return's own letter: the trust's name + ".RTF"; empty
// when the name cannot be a plain file name (a separator, "..", a leading ".").
std::string ClientLetterName(int ret);
// The template file of a letter form; empty for any other form.
std::string GetLetterTemplateFile(int ret, std::string_view formKey);

// The keyword a bracket text tests or prints: "If (Total > 0)" gives "Total".
std::string ConditionKeyword(std::string_view bracketText);
// The keywords between the brackets of the text, each once (compared whole,
// without regard to case). False, and nothing collected, when the text's
// opening and closing brackets are not in pairs.
bool CollectTemplateKeywords(std::string_view text, std::vector<std::string>& list);

// Merges a template with the return: fields take the return's values and keep
// their run's format, If/ElsIf/Else/Endif keep the branch that holds, every
// paragraph comes out left-aligned. False with a message naming the template
// and the place when the template cannot be resolved; letter is then untouched.
bool MergeLetterDocument(int ret, const RtfDocument& templateDoc, std::string_view templateName,
                         RtfDocument& letter, std::string& error);
// Reads the template file and merges it, showing what went wrong: "Template
// ... was not found", or the place the merge could not resolve.
bool MergeLetterTemplate(int ret, const std::string& templatePath, RtfDocument& letter);

// "$1,234.56", "-$1,234.56".
std::string LetterDollarText(double value);
