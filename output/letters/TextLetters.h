// Plain-text cover-letter templates (COVER1.LTR): keywords between
// backslashes, and \If\ (value > number) ... \Else\ ... \Endif\ blocks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Replaces the keywords of one line in place; the line ends with one blank
// and is cut to maxLength.
void ReplaceLetterKeywords(std::string& line, int maxLength, int ret);
// Puts value in place of the keyword at start (its backslashes included).
void SpliceKeywordValue(std::string& line, int maxLength, std::size_t start, std::string_view value,
                        std::size_t keywordLength);
// The condition marks of template lines as the template writes them, before
// any value goes in, and the condition each \If\ line reads: the line from
// its \If\ on, its keywords replaced.
struct LetterBlockMarks {
  bool If = false, Else = false, Endif = false;
  std::string condition;
};
std::vector<LetterBlockMarks> LetterTemplateMarks(const std::vector<std::string>& lines, int maxLength, int ret);
// Keeps the lines of the branch each condition chooses: the lines are
// through ReplaceLetterKeywords already, the marks are their template's, so
// no text a value brought in opens, splits or ends a block. On an unreadable
// condition the lines stay as they are.
void ApplyLetterConditions(std::vector<std::string>& lines, const std::vector<LetterBlockMarks>& marks);
// A whole template merged with return ret: the blocks are those of the
// template's own \If\, \Else\ and \Endif\ keywords, each condition read
// with its values in, and every kept line's keywords replaced; on an
// unreadable condition every line stays, keywords replaced. Text a value
// brings in ("#If# (1 > 2)" typed as a postal code) is only text.
void MergeLetterLines(std::vector<std::string>& lines, int maxLength, int ret);
// A condition line from "#If#" on: its value; error set (and "Invalid Number"
// shown) when it cannot be read. A condition without an operator is false.
bool EvalLetterCondition(std::string_view condition, bool& error);

// The letter routines the calculation engine reaches through ReviewHooks.
void InstallLetterHooks();
