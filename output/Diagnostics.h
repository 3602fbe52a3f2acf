// The diagnostics engine: reviews one open return and lists its findings, one
// fixed-column line each: the message padded to 60, the form key padded to 10
// and the element padded to 4. Padding never cuts, so a longer key (T3INCOME#12)
// or a table element (10001) moves the columns after it; core/DiagLines.h reads
// the lines back by the widths written.
#pragma once

#include <string>
#include <string_view>

// The counts of the most recent run of CountErrors, whatever return it
// concerned. A command that acts on one return reads that return's own counts
// (ReturnMandatoryCount, ReturnErrorCount) instead.
extern int DiagCount;
extern int MandatoryCount;
extern int ErrorCount;

// The line AddDiagnostic stores, cut to 255 characters.
std::string DiagnosticLine(std::string_view message, std::string_view key, int element);

// Appends one line to the return's list and counts it by its first character
// (M mandatory, E error). Nothing for a return that is not open.
void AddDiagnostic(int ret, std::string_view key, int element, std::string_view message);

// Runs every check on the return, refilling its list; the number of lines.
// For return 0, a return that is not open or no open return at all: 0, and
// every count and list stays as it was.
int CountErrors(int ret);

// The mandatory and error lines of the return's own list, as its last run left it.
int ReturnMandatoryCount(int ret);
int ReturnErrorCount(int ret);

// Points ReviewHooks.CountErrors at CountErrors, so that loading a return and
// closing one use the audit.
void InstallReviewHooks();
