// The T3 jacket: its calculation and the small services other calculations read.
#pragma once

#include <string>
#include <string_view>

void CalcT3(int ret, const std::string& key, int formNo);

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
// S12 301 when above 0, else the year's inclusion rate. S12 301 holds an
// amount of schedule 12, not a rate: no calculation takes the capital-gains
// inclusion rate from here, they read the year's figures.
double S12Elm301Rate(int ret);
void ProvincialFormName(int unused, std::string_view code, std::string& formName);

// The position in IncomeSlipTotals of an income-slip total the jacket reads,
// named as "T5013INC 63+15" or, for a total split by foreign-tax copy,
// "T3INCOME 8#2"; 0 for a name the jacket does not read.
int IncomeSlipPosition(std::string_view total);
