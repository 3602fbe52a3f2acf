// The audit of the business statements and of the charity forms a return can
// hold: T3010 with its directors (T1235) and qualified donees (T1236).
#include <string>

#include "calc/returns/ReturnsCommon.h"
#include "core/DatesAndIds.h"
#include "output/DiagnosticChecks.h"
#include "output/Diagnostics.h"

namespace {

constexpr ReturnCheck kStatementChecks[] = {
    {[](const ReturnView& r) { return r.Present("T2125#1") && r.Len("T2125#1", 12) < 6; },
     "T2125#1", 12, "E-NAICS Industry Code is invalid-T2125"},
    {[](const ReturnView& r) { return r.Present("T2042#1") && r.Len("T2042#1", 17) < 6; },
     "T2042#1", 17, "E-NAICS Industry Code is invalid-T2042"},
    {[](const ReturnView& r) { return r.Present("T2121#1") && r.Len("T2121#1", 11) < 6; },
     "T2121#1", 11, "E-NAICS Industry Code is invalid-T2121"},
    {[](const ReturnView& r) {
       return r.Present("T2125#1") && !r.Empty("T2125#1", 19) && r.Len("T2125#1", 19) != 15;
     },
     "T2125#1", 19, "E-T2125-Account number must be 15 characters"},
    {[](const ReturnView& r) {
       return r.Present("T2042#1") && !r.Empty("T2042#1", 21) && r.Len("T2042#1", 21) != 15;
     },
     "T2042#1", 21, "E-T2042-Account number must be 15 characters"},
    {[](const ReturnView& r) {
       return r.Present("T2121#1") && !r.Empty("T2121#1", 15) && r.Len("T2121#1", 15) != 15;
     },
     "T2121#1", 15, "E-T2121-Account number must be 15 characters"},
};

bool BusNoFails(const FormView& f, int element) { return !f.Empty(element) && !IsValidBusNo(f.Text(element)); }

constexpr FormCheck kT3010Checks[] = {
    {[](const FormView& f) { return !f.Empty(1) && f.Text(1) < kEarliestCharityYearEnd; },
     {1}, "E-T3010-Charity Y/E must be 2013-01-01 or later"},
    // The calculation leaves such a return as typed; the audit says why.
    {[](const FormView& f) { return f.Text(1) > SmallReturnFiguresOf(f.Ret()).CharityLastYearEnd; },
     {1}, "M-T3010-YearEnd Date entered not supported by this program version"},
    {[](const FormView& f) { return !f.Empty(37) && f.Empty(1); }, {1}, "E-T3010-Enter fiscal year end"},
    {[](const FormView& f) { return BusNoFails(f, 2); }, {2}, "E-T3010-Business number is invalid"},
    {[](const FormView& f) { return BusNoFails(f, 12); }, {12}, "E-T3010-Business number is invalid"},
    {[](const FormView& f) { return f.Value(300) != 0 && f.Empty(301); }, {301}, "E-T3010-Provide description"},
    {[](const FormView& f) { return f.Value(316) != 0 && f.Empty(317); }, {317}, "E-T3010-Provide description"},
    {[](const FormView& f) { return f.Value(286) > 0 && f.Empty(382) && f.Empty(383) && f.Empty(384); },
     {382}, "E-T3010-Provide details for political activity"},
    // Line 4950 against lines 5000 to 5040: one line on each of the five.
    {[](const FormView& f) {
       return !SameAmount(f.Value(318), f.Value(319) + f.Value(320) + f.Value(321) + f.Value(322) + f.Value(323));
     },
     {319, 320, 321, 322, 323}, "E-T3010-Ln 4950 must equal sum of Ln 5000 to L5040 "},
};

// A copy of a multi-copy charity form, when the catalogue has it and it holds data.
bool CopyInUse(const FormView& copy) { return copy.FormNo() > 0 && copy.Present(); }

}  // namespace

void CheckBusinessStatements(int ret) { RunChecks(ReturnView(ret), kStatementChecks); }

void CheckT1235(int ret) {
  // Seven directors a copy, twelve elements each.
  static constexpr int kBlocks[] = {1, 13, 25, 37, 49, 61, 73};
  for (int n = 1; n <= 4; ++n) {
    FormView copy(ret, "T1235#" + std::to_string(n));
    if (!CopyInUse(copy)) continue;
    for (int b : kBlocks)
      if (!copy.Empty(b) && (copy.Empty(b + 1) || copy.Empty(b + 9) || copy.Empty(b + 3)))
        AddDiagnostic(ret, copy.Key(), b, "E-T1235-Complete all Public and Confidential data");
  }
}

void CheckT3010(int ret) {
  FormView t3010(ret, "T3010");
  if (t3010.Present()) RunChecks(t3010, kT3010Checks);
}

void CheckT1236(int ret) {
  // Nine donees a copy, eight elements each: business number, three amounts, total.
  static constexpr int kBlocks[] = {4, 12, 20, 28, 36, 44, 52, 60, 68};
  for (int n = 1; n <= 4; ++n) {
    FormView copy(ret, "T1236#" + std::to_string(n));
    if (!CopyInUse(copy)) continue;
    for (int b : kBlocks) {
      if (BusNoFails(copy, b)) AddDiagnostic(ret, copy.Key(), b, "W-T1236-Business number may be invalid");
      if (copy.Value(b + 1) + copy.Value(b + 2) + copy.Value(b + 3) > 0 && copy.Value(b + 4) == 0)
        AddDiagnostic(ret, copy.Key(), b + 4, "E-T1236-Enter total gifts");
    }
  }
}
