// What the business, farming, fishing and rental statements share: the pick
// list of statements, their fiscal periods, the collection of the assets and
// vehicles assigned to one statement and the fills of its CCA, addition and
// disposition tables.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One ASSETSB copy assigned to a statement. Percentage and CCA share are those
// of the copy's link rows naming the statement, added when several do.
struct AssetEntry {
  std::string StatementName;
  std::string Class;
  std::string Description;
  double PersonalUse = 0;
  std::string AcquisitionDate;
  double Cost = 0;
  double Percentage = 0;
  double Cca = 0;
  double Opening = 0;
  double Additions = 0;          // business part
  double PersonalAdditions = 0;
  double Proceeds = 0;
  double PersonalProceeds = 0;
  double HalfYear = 0;
  double Balance = 0;            // after additions and dispositions
  double Base = 0;
  double Rate = 0;
  double CcaShare = 0;
  double Closing = 0;
  std::string DisposalMarker;    // one character
  double TerminalLossShare = 0;
  double RecaptureShare = 0;
};

// One AUTOS copy assigned to a statement (rows naming it added, as above).
struct AutoEntry {
  std::string StatementName;
  std::string Class;
  std::string Description;
  std::int32_t BusinessKm = 0;
  std::int32_t TotalKm = 0;
  std::string AcquisitionDate;
  double Cost = 0;
  double BusinessUse = 0;        // percent
  double Percentage = 0;
  double ExpenseShare = 0;
  double Cca = 0;
  double Opening = 0;
  double CapitalCost = 0;
  double PersonalCost = 0;
  double Proceeds = 0;
  double PersonalProceeds = 0;
  double HalfYear = 0;
  double Base = 0;
  double Rate = 0;
  double CcaShare = 0;
  double Closing = 0;
  double TerminalLossShare = 0;
  double RecaptureShare = 0;
  std::string LinkMarker;        // one character
};

// Rebuilt by each collection; read right after it by the statement being
// calculated.
extern std::vector<AssetEntry> AssetList;
extern std::vector<AutoEntry> AutoList;
void ResetAssetList();
void ResetAutoList();

// The vehicles of one statement for its motor-vehicle area.
struct StatementAutoSlot {
  std::string Description;       // at most 50
  std::int32_t BusinessKm = 0;
  std::int32_t TotalKm = 0;
  std::string LinkKey;           // at most 10
  double Percentage = 0;
  std::string LinkMarker;        // at most 255
  double ExpenseShare = 0;
  double CcaShare = 0;
};
inline constexpr int kStatementAutoSlots = 6;
struct StatementAutosTable {
  std::int32_t Count = 0;
  std::array<StatementAutoSlot, kStatementAutoSlots> Slots;
};
extern StatementAutosTable StatementAutos;

// One line per statement copy present: the key padded to 13, then its name.
void ListBusinessStatements(int ret, std::vector<std::string>& list);
// Days of the statement's fiscal period, 0 to 365; 365 for a key of no
// statement or missing dates.
int StatementPeriodDays(int ret, std::string_view key);
bool UsesAssetsSchedule(int ret);
bool StatementHasPartnerShare(int ret, std::string_view key);
bool IsBuildingClass(std::string_view cls);

// Held for one statement copy's calculation: the collections of its assets
// made meanwhile by SumStatementAssets and the fills are made once and read
// again, as the assets schedules do not change while a statement is
// calculated. Outside such a scope every call collects afresh.
class StatementAssetsScope {
 public:
  StatementAssetsScope(int ret, std::string_view key);
  ~StatementAssetsScope();
  StatementAssetsScope(const StatementAssetsScope&) = delete;
  StatementAssetsScope& operator=(const StatementAssetsScope&) = delete;
};

void SumStatementAssets(int ret, std::string_view name, std::string_view suffix, double& terminalLoss,
                        double& recapture, double& cca);
void SumStatementAutos(int ret, std::string_view name, std::string_view suffix, double& terminalLoss,
                       double& recapture, double& cca);
void CollectStatementAutos(int ret, std::string_view key);
// The part, 0 to 1, of the allowance its assets and vehicles bring to a
// rental statement that it may claim: the allowance on rental property may
// not make or deepen a rental loss, so the statement takes at most its income
// before the allowance. 1 for any other statement, or a rental one whose
// income is typed directly.
double RentalAllowanceTaken(int ret, std::string_view statementKey);

// The fills write into the statement copy formNo (texts) and WorkValues
// (amounts): call them between the statement's load and store.
void FillCCAClassRows(int ret, std::string_view name, std::string_view suffix, int formNo, int firstRow,
                      int lastRowStart, int step, int clearTo, int supplementary, int total);
void FillAdditionRows(int ret, std::string_view name, std::string_view suffix, int formNo, int firstRow,
                      int lastRowStart, int step, int clearTo, int supplementary);
void FillBuildingAdditionRows(int ret, std::string_view name, std::string_view suffix, int formNo, int firstRow,
                              int lastRowStart, int step, int clearTo, int supplementary);
void FillDispositionRows(int ret, std::string_view name, std::string_view suffix, int formNo, int firstRow,
                         int lastRowStart, int step, int clearTo, int supplementary);
void FillBuildingDispositionRows(int ret, std::string_view name, std::string_view suffix, int formNo, int firstRow,
                                 int lastRowStart, int step, int clearTo, int supplementary);

void RefreshFormPresence(int ret, std::string_view key);
