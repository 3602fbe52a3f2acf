// The partnership return: T5013FIN, the allocation worksheet T5013WS, the
// summary T5013SUM, the partners' slips T5013#n, the partner copies PS50#n
// with their list pages, and PS52.
#pragma once

#include <string>
#include <vector>

void CalcT5013FIN(int ret, const std::string& key, int formNo);
void CalcT5013WS(int ret, const std::string& key, int formNo);
void CalcT5013SUM(int ret, const std::string& key, int formNo);
void CalcT5013Slip(int ret, const std::string& key, int formNo);
void GenerateT5013Slips(int ret);
// Empties what printing a slip copy left on it.
void ClearT5013PrintCopy(int ret, int formNo);
// A slip printed by its key (Print Form, a print set) with no copy chosen
// is the tax centre's copy; the slip command chooses its copies itself.
void ChooseT5013TaxCentreCopyWhenNone(int ret, int formNo);

int CountPartners(int ret);
// Element of the amount of the slip's first free box (34, 37 ... 67); 0 when all twelve hold one.
int FreeT5013BoxSlot(int ret, int slipFormNo);
// The codes of the boxes a partner's slip should carry and has no room for,
// in the order the slip takes them; none for a slip whose boxes are keyed.
std::vector<std::string> T5013BoxesLeftOff(int ret, int slipFormNo);
// The slip box of a worksheet line given as three digits ("032"); empty when it has none.
std::string T5013BoxOfLine(const std::string& line);
// The calendar year of the partnership's period end (the first four
// characters of T5013FIN 39); 0 when they are not a year.
int T5013FiscalYear(int ret);
// The partnership's filer account (T5013FIN 1) and period end (T5013FIN 39).
std::string T5013FinElm1(int ret);
std::string T5013FinElm39(int ret);

// Partner copies and their list pages.
struct PartnerCounts {
  int partners = 0;
  int withElm12 = 0;
  int type4 = 0;
  double elm17 = 0;
};
// The partners, those with element 12, those of type "4" and the total of
// their element 17, counted in one walk over the partner copies.
PartnerCounts CountPartnerTotals(int ret);
void CalcPS50(int ret, const std::string& key, int formNo);
// The same with the counts of the whole-return pass, taken once for every copy.
void CalcPS50Counted(int ret, const std::string& key, int formNo, const PartnerCounts& counts);
void CalcPS52(int ret, const std::string& key, int formNo);
void FillPS50Pages(int ret);
void FillPS50PG3Pages(int ret);
