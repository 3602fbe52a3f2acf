// A plain text file printed as listing pages: a header on each page (the
// title with its page number, the subtitle, the column heading), then the
// file's lines in a fixed-pitch face, 56 to a page.
#pragma once

#include <string>

class PrintDocument;

// Lines 1 to 60 of a page: the header takes lines 1, 3 and 4, the file's
// lines fill 5 to 60.
inline constexpr int kTextFirstLine = 5;
inline constexpr int kTextLastLine = 60;

// Prints the file into the document; throws FileError, before a page is
// begun, when it cannot be read. An empty file prints its header over one
// empty line. True when printed.
bool PrintTextFile(const std::string& file, const std::string& title, const std::string& subtitle,
                   const std::string& heading, PrintDocument& doc);
