// Slip printing: the data of the chosen slips copied into a print form of the
// catalogue, one page printed, the print form blanked, and on to the next.
// The T3 beneficiary slips (agency, trustee and beneficiary copies), the T5013
// partnership slips and partner pages, and the T2202A education slips.
#pragma once

#include <string>
#include <vector>

#include "print/PrintDocument.h"

class PrintProgress;

// --- T3 beneficiary slips ----------------------------------------------------------------

// The recipients of the slip dialog, in the order of its radio group.
enum T3SlipRecipient { kT3SlipCRA = 0, kT3SlipTaxpayer = 1, kT3SlipTrustee = 2 };

// The selection list: "Select all" padded to 10, then each slip in use whose
// element 41 is "Y", in catalogue order: its key padded to 10 (a longer key
// whole), a blank, its element 26.
std::vector<std::string> T3SlipChoices(int ret);

// The dialog's check list without the window: item 0 ("Select all") checks and
// locks every other item, or clears and frees them.
struct T3SlipCheckList {
  explicit T3SlipCheckList(std::vector<std::string> lines);
  std::vector<std::string> items;
  std::vector<bool> checked;
  std::vector<bool> enabled;
  // After item `selected` was checked or cleared.
  void ClickCheck(int selected);
  // The key of each checked item: its first 10 characters trimmed, the whole
  // key when it is longer.
  std::vector<std::string> CheckedKeys() const;
};

// The slips among `keys` that print: in use, element 1 filled, element 41 not
// "N", in catalogue order.
std::vector<std::string> QualifyingT3Slips(int ret, const std::vector<std::string>& keys);

// The CRA (T3SL1) or trustee (T3SL4) copies, three slips a page; a partial
// last page, or one blank page when no slip qualifies. The pages printed.
int PrintSelectedCCRAT3Slips(int ret, int recipient, const std::vector<std::string>& keys, PrintDocument& doc,
                             PrintProgress* progress = nullptr);
// The beneficiary's copies (T3SL23): each slip on a page of its own, twice.
int PrintSelectedTaxPayerT3Slips(int ret, int recipient, const std::vector<std::string>& keys, PrintDocument& doc,
                                 PrintProgress* progress = nullptr);
// The routine the recipient asks for.
int PrintSelectedT3Slips(int ret, int recipient, const std::vector<std::string>& keys, PrintDocument& doc,
                         PrintProgress* progress = nullptr);

// --- T5013 partnership slips ---------------------------------------------------------------

// One line of the slip list: the partner's name (element 15) padded to 40
// and the copy's instance, and the slip it stands for.
struct T5013SlipRow {
  std::string line;
  std::string key;
};
std::vector<T5013SlipRow> T5013SlipRows(int ret);
// "Total number of T5013 slips prepared": T5013FIN element 45.
std::string T5013SlipsPrepared(int ret);
// The copy chosen by its index in the dialog (0 to 4): "1" to "4", or "ALL".
std::string T5013CopyOfIndex(int index);
// Copies 1 to 4 of the slip (or every copy for "ALL"), each with its caption
// and number stored on the slip first.
void PrintT5013Slip(int ret, const std::string& slipKey, const std::string& copy, PrintDocument& doc,
                    PrintProgress& progress);

// The partner pages: PS50PG1, then each PS50PG2 copy in use. With a progress
// each form is a run of its own; without, the pages go straight into `doc`
// (a print list reaching a PS50 key).
void PrintT5013PS50(int ret, PrintDocument& doc, PrintProgress* progress);
// Lets the print engine send PS50 keys here.
void InstallSlipPrinting();

// --- T2202A education slips ---------------------------------------------------------------

// The worksheets that print: every T2202WS copy holding data, in catalogue order.
std::vector<int> T2202Worksheets(int ret);
// The student's copy (T2202S1), one worksheet a page.
void PrintStudentT2202(int ret, int copy, PrintDocument& doc);
// The designated individual's copy (T2202S2), one worksheet a page.
void PrintDesignatedT2202(int ret, int copy, PrintDocument& doc);
// The institution's copy (T2202S3), three worksheets a page.
void PrintEducationalT2202(int ret, int copy, PrintDocument& doc);
// The copy named by the first word of the pick list's line ("Student",
// "Designated", "Educational"); false when the line names none.
bool PrintT2202Copy(int ret, const std::string& choice, PrintDocument& doc);
