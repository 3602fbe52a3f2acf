// Print sets: which forms of a return a print run prints, and how many copies.
// Six files in the program folder, one line per form: one copies digit 1-9,
// then the form's name.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct PrintSetInfo {
  const char* label;     // the editor's radio item
  const char* fileName;  // in the program folder
};
// RevCan, Client, Preparer, Other 1, Other 2, Other 3.
const std::vector<PrintSetInfo>& PrintSets();

// One row of the set being edited: the copies cell and the form name.
struct PrintSetRow {
  std::string copies;
  std::string name;
};
// The rows as the set's file holds them: a row whose copies cell is not one
// digit 1-9 is left out.
std::vector<std::string> PrintSetFileLines(const std::vector<PrintSetRow>& rows);
// The rows of a set's lines: copies column 1, name columns 2-21.
std::vector<PrintSetRow> PrintSetRowsOf(const std::vector<std::string>& lines);
// Reads and writes a set's file in the program folder (write: atomic).
std::vector<PrintSetRow> LoadPrintSet(const std::string& fileName);
void SavePrintSet(const std::string& fileName, const std::vector<PrintSetRow>& rows);

struct FormCatEntry;
// Whether a catalogue form belongs to a return of the type ("T3": types T3
// and TP and the T3SUM; "PA": type PA but its slips and partner pages, which
// print through the slip commands; else the type itself).
bool SuitsReturnType(const FormCatEntry& e, const std::string& returnType);

// The names of the forms in use that suit the return type but that none of
// the six set files names: they would never reach paper.
std::vector<std::string> FormsInNoPrintSet(int ret, const std::string& returnType);
// The forms in use that a return of the type prints by their own commands,
// never with the return: a partnership's T5013 slips and schedule 50, each
// with the command that prints it.
std::vector<std::string> FormsPrintedByOwnCommand(int ret, const std::string& returnType);
// Says so before printing when there are any of either.
void WarnOfFormsInNoPrintSet(int ret, const std::string& returnType);

// A set naming the covering letter (LETR_1, LETR_2) has it built from the
// return before its list is made, so that it is in use and prints on top. A
// partnership's covering letter is its own letter template, printed by the
// letter form.
void BuildCoverLetterForSet(int ret, const std::string& printSetFile, const std::string& returnType = "T3");

// The print list of a return by a set: one line per form holding data whose
// name begins some line of the set and which suits the return type ("T3":
// types T3 and TP and the T3SUM; "PA": type PA but its slips and partner
// pages; else the type itself), each as print sequence (3) + copies (1) +
// key, sorted. nullopt, with the message shown, when the set has no file.
std::optional<std::vector<std::string>> GetFormsToPrint(int ret, const std::string& printSetFile,
                                                        const std::string& returnType);
// Column 4 of a print-list line, and the key from column 5 to the line's end.
int PrintListCopies(const std::string& line);
std::string PrintListKey(const std::string& line);

// True when the catalogue holds a form of the type ("PA", "CH"): a return
// of that kind can be printed.
bool CatalogHoldsFormType(const std::string& formType);
// Every form of the catalogue once, for printing them all: the entries whose
// copy suffix sorts before "#2" as text (none, "#1", but also "#10"-"#19").
std::vector<std::string> AllFormKeysToPrint();

// CurLetterTemplate, the template the ALETTER form merges, lives with the letters.
#include "output/letters/LetterMerge.h"
