// Capital cost allowance shared by every CCA schedule: the class-rate table
// (loaded by LoadCCARates in core/GlobalLists) and the rule for one class row.
#pragma once

#include <string>
#include <string_view>

// The rate (percent, as text, blanks removed) of the first class-table entry
// whose class equals cls with its trailing blanks removed; "" when none does.
std::string CCARateOfClass(std::string_view cls);

struct CCAClassRowResult {
  double Ucc = 0;           // after additions and dispositions
  double HalfYear = 0;      // half-year adjustment
  double Base = 0;          // reduced undepreciated capital cost
  double Recapture = 0;
  double TerminalLoss = 0;
  double Cca = 0;
  double Closing = 0;       // closing undepreciated capital cost
};

// One class row of a CCA schedule. The flags read "H" (half-year rule) and
// "T" (terminal) in any case; rate is the percent as text; days is the fiscal
// period's length (above 365 counts as 365).
CCAClassRowResult CalcCCAClassRow(std::string_view cls, double opening, double additions, double adjustments,
                                  double proceeds, std::string_view halfYearFlag, std::string_view terminalFlag,
                                  std::string_view rate, int days);
