#include "calc/statements/StatementSupport.h"

std::vector<AssetEntry> AssetList;
std::vector<AutoEntry> AutoList;
StatementAutosTable StatementAutos;

void ResetAssetList() { AssetList.clear(); }
void ResetAutoList() { AutoList.clear(); }
void ListBusinessStatements(int, std::vector<std::string>& list) { list.clear(); }
int StatementPeriodDays(int, std::string_view) { return 365; }
bool UsesAssetsSchedule(int) { return false; }
bool StatementHasPartnerShare(int, std::string_view) { return false; }
bool IsBuildingClass(std::string_view cls) { return cls == "1" || cls == "3" || cls == "6"; }
void SumStatementAssets(int, std::string_view, std::string_view, double& terminalLoss, double& recapture,
                        double& cca) {
  terminalLoss = recapture = cca = 0;
}
void SumStatementAutos(int, std::string_view, std::string_view, double& terminalLoss, double& recapture,
                       double& cca) {
  terminalLoss = recapture = cca = 0;
}
void CollectStatementAutos(int, std::string_view) { StatementAutos = {}; }
void FillCCAClassRows(int, std::string_view, std::string_view, int, int, int, int, int, int, int) {}
void FillAdditionRows(int, std::string_view, std::string_view, int, int, int, int, int, int) {}
void FillBuildingAdditionRows(int, std::string_view, std::string_view, int, int, int, int, int, int) {}
void FillDispositionRows(int, std::string_view, std::string_view, int, int, int, int, int, int) {}
void FillBuildingDispositionRows(int, std::string_view, std::string_view, int, int, int, int, int, int) {}
void RefreshFormPresence(int, std::string_view) {}
