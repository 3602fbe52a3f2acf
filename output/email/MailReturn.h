// Sending a return by mail: its saved file to a chosen recipient, or a PDF
// printout of the open return. Client data reaches the mail program only
// after the return's password, when it has one, and a Yes to the question
// naming the file and the recipient.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* kReturnMailSubject = "A tax return";

// The start page's e-mail choices; the line for the maker's support only when
// its address is set.
std::vector<std::string> EmailChoiceLines();
// 1 to 5 for a chosen choice line; 0 for anything else (the separator, the
// "See also" line, nothing chosen).
int EmailChoiceOf(const std::string& line);
// The message's text: a short note and the preparer's name and telephone from
// the options, at most 111 characters.
std::string ReturnMailBody();
// The recipient of choices 1 to 4 (the preparer, the reviewer, the maker's
// support, none); an unset preparer or reviewer address is said first.
std::string RecipientOfChoice(int choice);

// Choices 1 to 4: the return file of the folder (names trimmed) to the
// choice's recipient. True when it was handed to the mail program.
bool EmailReturnFile(int choice, const std::string& folder, const std::string& file);

// True when the open return has no password or the preparer gives it.
bool OpenReturnPasswordGiven(int ret);

// The user's own folder for printouts made for mail (mode 0700, created when
// missing) under the user's cache folder; FileError when it cannot be had.
std::string MailPrintoutFolder();
// A printout's file name: the return file's name without extension ("Return"
// and the number for a return never saved), "-", the part, ".pdf"; any sign
// other than letters, digits, '-' and '_' becomes '_'.
std::string MailPrintoutName(int ret, const std::string& part);
