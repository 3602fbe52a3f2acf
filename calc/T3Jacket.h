// The T3 jacket: its calculation and the small services other calculations read.
#pragma once

#include <string>
#include <string_view>

void CalcT3(int ret, const std::string& key, int formNo);
// How far a run of the jacket's calculation goes. The whole order runs the
// jacket's first lines before the schedules that read them, and each later
// part only once what it reads is in: the income (to line 46) before the
// allocations of schedule 9, the taxable income (line 56) before the tax
// schedules, and the summary of tax and credits after them.
enum class T3Lines { Income, TaxableIncome, All };
void CalcT3Lines(int ret, const std::string& key, int formNo, T3Lines upTo);
void CalcT3Income(int ret, const std::string& key, int formNo);
void CalcT3ToTaxableIncome(int ret, const std::string& key, int formNo);

// The form whose total a jacket line takes while that form is in use (line 51
// from T3LOSS, line 54 from T3OTHDED): such a line is calculated then, and the
// preparer's own figure stands only without the form. Empty for any other
// cell, or while the form is not in use.
std::string JacketLineFilledBy(int ret, std::string_view key, int element);

// The first four characters of the return's year-end; the program's tax year
// when they are no number.
void TaxationYear(int ret, std::string& year);
double T3TaxableIncome(int ret);
double T3Elm256(int ret);
bool IsTestamentaryTrust(int ret);
bool IsInterVivosTrust(int ret);
bool TaxedAtTopRate(int ret);
// The provincial trust form of a province code: "T3" and the code for a
// province or territory with a form of its own, empty for QC and ZZ, and
// formName left as it was for any other code.
void ProvincialFormName(std::string_view code, std::string& formName);

