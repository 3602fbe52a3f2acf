// The record that a return was printed: its STATUS form, the saved return
// file and the client table's row.
#pragma once

#include <string>

// STATUS element 4 becomes "03" (printed) unless the return was locked when
// loaded ("06", kept); 8, 9 and 10 the user, the date "yyyy-mm-dd" and the
// time "hh:mm:ss". The saved file <dataDir>/<fileName>, when there is one,
// gets the same values appended (they win on reading) by an atomic replace;
// then the client row of the file, when there is one.
void UpdatePrintDate(int ret, const std::string& dataDir, const std::string& fileName);
