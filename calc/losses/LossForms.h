// The loss, gift and deduction forms of the T3 return: their calculation
// routines and what they share.
#pragma once

#include <string>

void CalcT3LOSS(int ret, const std::string& key, int formNo);
void CalcT3A(int ret, const std::string& key, int formNo);
void CalcT3DON(int ret, const std::string& key, int formNo);
void CalcPOLIT(int ret, const std::string& key, int formNo);
void CalcT3OTHDED(int ret, const std::string& key, int formNo);
void CalcT3ADJ(int ret, const std::string& key, int formNo);
void CalcT1055(int ret, const std::string& key, int formNo);

// Whether any element the preparer types on the form holds text. A form whose
// calculation writes labels and amounts of other forms into every return is in
// use only through such an entry, so that what it writes alone never makes it
// present (and never displaces a figure typed on the jacket).
bool HoldsEntry(int ret, int formNo, bool (*isEntry)(int element));

// The loss carryback request holds a request or an amount typed on it.
bool T3AInUse(int ret);
// The loss carryback request, as calculated, holds a non-capital or a net
// capital loss of the year.
bool T3AHoldsLossOfYear(int ret);

// The year the last row of the carry-forward tables stands for: the program's
// tax year, or the next one on a return of a later year.
int CurrentTableYear(int ret);
