// The open returns: up to ten, numbered 1 to 10, each with its record of every
// form's elements, its flags, its window and its background colour.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ChangeWatch.h"
#include "core/ElementList.h"
#include "core/FormCatalog.h"
#include "platform/FileSys.h"
#include "platform/InUseMark.h"

class TMyChild;  // the return window, owned by the window layer

using TColour = std::uint32_t;  // red in the low byte, then green, then blue
constexpr TColour RGBColour(int red, int green, int blue) {
  return static_cast<TColour>(red) | (static_cast<TColour>(green) << 8) | (static_cast<TColour>(blue) << 16);
}
constexpr TColour kWhite = RGBColour(255, 255, 255);

constexpr int kMaxReturns = 10;
constexpr int kPageLines = 1019;   // lines of a prepared page: elements 0 to 1018
constexpr int kTableCount = 7;
constexpr int kTableLines = 401;   // lines of a prepared table: cells 0 to 400

// One entry of the open-returns list.
struct OpenReturnRec {
  std::uint16_t ReturnNo = 0;
  TMyChild* Window = nullptr;
  TColour Colour = kWhite;
};

// A row layout of a table on the page being shown (kept by the return window).
struct PageTableEntry {
  // TableIndex and FirstElm are read by the layout tests only.
  int TableIndex = 0;
  int FirstElm = 0;
  int Columns = 0;
};

using IncomeTotals = WatchedFigures<85>;

// Totals that calculations keep between runs; recomputed, never saved.
// A pass of an order sees them read and written as it sees the element lists
// (core/ChangeWatch.h).
struct CalcTotalsBlock {
  WatchedFigures<70> AllocTotals;                     // positions 19 to 69
  IncomeTotals IncomeSlipTotals;                      // 1 to 84
  std::array<WatchedFigures<53>, 3> SlipElm59Totals;  // by residency: resident, preferred, non-resident; positions 21 to 52
  std::array<WatchedFigures<53>, 3> SlipBoxTotals;
};

struct ARetData {
  bool Locked = false;
  bool Recalced = false;
  bool Modified = false;
  std::vector<std::string> DiagnosticsList;
  // Mandatory lines counted by this return's last audit: a save or a close
  // looks at its own return's count, never at whichever return was audited last.
  int MandatoryCount = 0;
  std::string Province;  // at most 2
  std::uint8_t TrustType = 0;
  std::string TaxYear;   // at most 4
  // The figures the return is calculated on: 0 for the program's tax year or
  // earlier, 1 for a later year (planning). Set by the return's T3 jacket.
  std::uint8_t TaxYearIdx = 0;
  // By form number: every number of the catalogue, copies added while running
  // included (HoldsForm). Deques, so that growing for a new copy never moves
  // a list someone holds.
  std::deque<ElementList> FormLists;
  std::deque<std::array<ElementList, kTableCount + 1>> TableLists;  // [form][table 1 to 7]
  std::vector<PageTableEntry> PageTables;
  WatchedFlags FormPresent;  // by form number: in use
  std::deque<bool> PageScaled;
  // By form number: the forms the last whole recalculation calculated before
  // or within its orders (calc/RecalcOrders.cpp), which an edit leaves to it.
  std::vector<bool> OrdersCalculate;
  CalcTotalsBlock CalcTotals;
  std::string DataDir;     // at most 70
  std::string FileName;    // at most 50
  std::string StatusCode = "00";
  std::string Notes;       // at most 80
  // Copies of the file last read that the catalogue could not hold: a save
  // over that file would drop them, so it is refused.
  std::vector<std::string> CopiesNotHeld;
  // The mark that this copy has the file open (none for a return opened
  // read-only, a new one, or one read by a run); dropped with the record.
  std::shared_ptr<InUseMark> InUse;
  // Opened while another copy had it: a save over its file is refused.
  bool ReadOnly = false;
  // The file as it was read or last saved: a save over a file changed since asks first.
  std::optional<FileStamp> FileRead;

  bool HoldsForm(int formNo) const { return formNo >= 1 && formNo < static_cast<int>(FormLists.size()); }
  // Makes room for form numbers up to highestFormNo; never shrinks.
  void GrowForms(int highestFormNo);
};

// The open returns in the order they were opened.
extern std::vector<OpenReturnRec> OpenReturns;
extern int OpenReturnCount;

// Gives every open return room for form numbers up to highestFormNo (a copy
// was added to the catalogue).
void GrowOpenReturns(int highestFormNo);

// The record of an open return; null for a number that is not open, so a
// closed return's record is never reached.
ARetData* RetData(int ret);

int OpenReturnSlot();
int OpenReturnEntry();
void AllocReturnData(int ret);
bool CloseReturn(int ret);
void ReleaseReturnSlot(int ret);
bool FreeReturnData(int ret);
int CountModifiedReturns();
bool IsRetNoOpen(int ret);
int NextOpenReturn(int ret);
TColour ReturnColor(int ret);
bool SetReturnColor(int ret, TColour colour);
void SetReturnWindow(int ret, TMyChild* window);
TMyChild* WindowOfReturn(int ret);
int ReturnOfWindow(const TMyChild* window);
void LockReturn(int ret);
void UnlockReturn(int ret);
bool IsReturnLocked(int ret);

// The palette of return colours.
struct ReturnPaletteEntry {
  TColour Colour = kWhite;
  bool InUse = false;
};
extern std::vector<ReturnPaletteEntry> ReturnPalette;
void BuildReturnPalette();
TColour TakeFreeColour();
void ReleasePaletteColor(TColour colour);
void ClaimPaletteColor(TColour colour);
bool PaletteColorUsed(TColour colour);
