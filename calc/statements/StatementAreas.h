// The capital cost, eligible capital and motor vehicle areas that every
// statement fills from the assets schedule and the motor-vehicle chart,
// written once and driven by each statement's table of element numbers.
#pragma once

#include "calc/statements/StatementFrame.h"

// A table of rows: first row, start of the last row, step between rows, the
// last element the fill clears, the supplementary and the total element.
struct AreaRows {
  int first = 0;
  int lastStart = 0;
  int step = 0;
  int clearTo = 0;
  int supplementary = 0;
  int total = 0;
};

// A vehicle table of additions or dispositions; T776 has two fixed rows.
struct VehicleRows {
  int rows[4] = {};
  int count = 0;
  int supplementary = 0;
  int total = 0;
  int grandTotal = 0;  // with the equipment table's total
};

// Cells of the eligible capital account, named by the business statement's.
struct EligibleCapitalCells {
  int c642, c643, c644, c645, c646, c647, c648, c649, c650, c651, c652, c653, c654, c655;
  int c657, c658, c659, c660, c661, c662, c663, c664, c665, c666, c667;
  int negativeClearFirst, negativeClearLast;
  int lesserBox;  // a Y box choosing the lesser allowance; 0: chosen when above 0
  int positiveClear[4][2];
};

struct StatementLayout {
  AreaRows classRows;
  int classClear[4][2];   // cleared when the assets schedule is not used
  int vehicleClassRows[4];
  int vehicleClassCount;
  int vehicleClassSupplementary;
  int vehicleClassTotal;
  int vehicleClassClear[4][2];
  AreaRows equipmentAdditions;
  VehicleRows vehicleAdditions;
  AreaRows buildingAdditions;
  AreaRows equipmentDispositions;
  VehicleRows vehicleDispositions;
  AreaRows buildingDispositions;
  bool rentalBusinessParts;  // equipment and vehicle business parts never below 0
  const EligibleCapitalCells* eligibleCapital;
  int vehiclePageOffset;     // chart element k goes to k + offset; 0: no page
  bool vehiclePageSums;      // sums every assigned chart, else copies the first
};

extern const StatementLayout kT2125Layout;
extern const StatementLayout kT2042Layout;
extern const StatementLayout kT2121Layout;
extern const StatementLayout kT776Layout;

// The vehicle lines and rows below read the vehicles that
// StatementScheduleTotals collected for the copy (nothing changes them during
// its calculation, so they are collected once).
// The class rows and the vehicle class rows.
void FillClassAreas(const StatementCopy& copy, const StatementLayout& layout);
// Additions and dispositions of equipment, vehicles and buildings.
void FillAdditionAndDispositionAreas(const StatementCopy& copy, const StatementLayout& layout);
void FillEligibleCapitalAccount(const StatementCopy& copy, const StatementLayout& layout);
void FillMotorVehiclePage(const StatementCopy& copy, const StatementLayout& layout);
// The motor vehicle expense line: the expense shares of the vehicles that
// carry their share (empty link marker).
double VehicleExpenses();
// Recapture, terminal loss and CCA of both schedules for the statement, and
// the vehicles' part of the CCA.
struct ScheduleTotals {
  double terminalLoss = 0;
  double recapture = 0;
  double cca = 0;
  double vehicleCca = 0;
};
ScheduleTotals StatementScheduleTotals(const StatementCopy& copy);
