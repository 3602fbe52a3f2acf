// Whole-return recalculation and the one-edit path, on the shipped program
// folder's catalogue and cell types: a typical return (the T3 and five
// beneficiary slips) and a large one (500 slips). Targets: a whole
// recalculation of a typical return under 1 ms; one edit on the large return
// (store, then the window's calculation: the whole return, and the form and
// its affected forms first only where the orders leave one out) under 16 ms.
// The audit the window reruns after an edit is timed on its own.
// The whole recalculation here starts from a settled return: its one pass of
// the T3 order changes nothing. An edit's pass takes the change and, reading
// nothing before it is computed, needs no second pass to confirm it ("passes":
// the order passes of the last edit), so an edit costs one recalculation and
// the writing of what it changed.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchSize.h"
#include "ReturnEdits.h"
#include "ShippedProgram.h"
#include "calc/CalcHooks.h"
#include "calc/CalcFrame.h"
#include "calc/AffectedChains.h"
#include "calc/RecalcOrders.h"
#include "core/CellProps.h"
#include "core/GlobalLists.h"
#include "core/Hooks.h"
#include "core/Options.h"
#include "core/ReturnModel.h"
#include "output/Diagnostics.h"
#include "platform/Prompter.h"

namespace {

const int kLargeSlips = BenchSize(500, 20);

// A trust with investment income, other income and a capital gain,
// allocating its income to its beneficiaries in equal shares.
int OpenTrustReturn(int slips) {
  LoadShippedProgramFolder();
  for (int copy = 2; copy <= slips; ++copy) AddFormInstance("T3SUPL", CopySuffix(copy));
  int ret = OpenReturnSlot();
  Put(ret, "T3", 1, "Maple Family Trust");
  Put(ret, "T3", 2, "T12345678");
  Put(ret, "T3", 23, "X");
  Put(ret, "S8", 10, "12000");  // other investment income
  Put(ret, "T3", 114, "800");
  Put(ret, "S1", 4, "5000");  // shares sold: proceeds and cost
  Put(ret, "S1", 5, "1000");
  for (int copy = 1; copy <= slips; ++copy) {
    std::string key = "T3SUPL#" + std::to_string(copy);
    Put(ret, key, 46, std::to_string(100000000 + copy));
    Put(ret, key, 26, "Beneficiary " + std::to_string(copy));
    Put(ret, key, 41, "Y");
  }
  RecalcReturn(ret);
  return ret;
}

void BM_RecalcTypicalReturn(benchmark::State& state) {
  int ret = OpenTrustReturn(5);
  for (auto _ : state) RecalcReturn(ret);
  ReleaseReturnSlot(ret);
}
BENCHMARK(BM_RecalcTypicalReturn)->Unit(benchmark::kMicrosecond);

void BM_RecalcReturnWith500Slips(benchmark::State& state) {
  int ret = OpenTrustReturn(kLargeSlips);
  for (auto _ : state) RecalcReturn(ret);
  ReleaseReturnSlot(ret);
}
BENCHMARK(BM_RecalcReturnWith500Slips)->Unit(benchmark::kMillisecond);

// The trust also runs a business, a rental, a farm and a fishing operation,
// with 20 assets and 10 vehicles spread over the four statements.
int OpenTrustReturnWithStatements(int slips) {
  int ret = OpenTrustReturn(slips);
  const char* statements[] = {"T2125#1", "T776#1", "T2042#1", "T2121#1"};
  Put(ret, "T2125#1", 90, "X");
  Put(ret, "T2125#1", 89, "60000");
  Put(ret, "T2125#1", 144, "1500");
  Put(ret, "T776#1", 47, "24000");
  Put(ret, "T776#1", 63, "6000");
  Put(ret, "T2042#1", 26, "40000");
  Put(ret, "T2042#1", 102, "9000");
  Put(ret, "T2121#1", 20, "30000");
  Put(ret, "T2121#1", 36, "2000");
  for (int copy = 1; copy <= 20 && GetFormNo("ASSETSB#1") > 0; ++copy) {
    std::string key = "ASSETSB#" + std::to_string(copy);
    if (copy > 1) AddFormInstance("ASSETSB", CopySuffix(copy));
    Put(ret, key, 1, "Equipment " + std::to_string(copy));
    Put(ret, key, 134, copy % 5 == 0 ? "1" : "8");
    Put(ret, key, 191, std::to_string(10000 + 500 * copy));
    Put(ret, key, 30, std::to_string(1000 * (copy % 3)));
    Put(ret, key, 215, statements[copy % 4]);
    Put(ret, key, 216, "100");
  }
  for (int copy = 1; copy <= 10 && GetFormNo("AUTOS#1") > 0; ++copy) {
    std::string key = "AUTOS#" + std::to_string(copy);
    if (copy > 1) AddFormInstance("AUTOS", CopySuffix(copy));
    Put(ret, key, 1, "Truck " + std::to_string(copy));
    Put(ret, key, 4, "15000");
    Put(ret, key, 7, "20000");
    Put(ret, key, 10, "3000");
    Put(ret, key, 134, "10");
    Put(ret, key, 191, "20000");
    Put(ret, key, 215, statements[copy % 4]);
    Put(ret, key, 216, "100");
  }
  RecalcReturn(ret);
  return ret;
}

void BM_RecalcTypicalReturnWithStatements(benchmark::State& state) {
  int ret = OpenTrustReturnWithStatements(5);
  for (auto _ : state) RecalcReturn(ret);
  ReleaseReturnSlot(ret);
}
BENCHMARK(BM_RecalcTypicalReturnWithStatements)->Unit(benchmark::kMicrosecond);

void BM_OneEditOnAReturnWith500Slips(benchmark::State& state) {
  int ret = OpenTrustReturn(kLargeSlips);
  int i = 0;
  for (auto _ : state) OneEdit(ret, "S8", 10, std::to_string(12000 + (++i % 2)));
  state.counters["passes"] = LastRecalcPasses();
  ReleaseReturnSlot(ret);
}
BENCHMARK(BM_OneEditOnAReturnWith500Slips)->Unit(benchmark::kMillisecond);

void BM_OneEditOnATypicalReturn(benchmark::State& state) {
  int ret = OpenTrustReturn(5);
  int i = 0;
  for (auto _ : state) OneEdit(ret, "S8", 10, std::to_string(12000 + (++i % 2)));
  state.counters["passes"] = LastRecalcPasses();
  ReleaseReturnSlot(ret);
}
BENCHMARK(BM_OneEditOnATypicalReturn)->Unit(benchmark::kMicrosecond);

void BM_AuditTypicalReturn(benchmark::State& state) {
  int ret = OpenTrustReturn(5);
  for (auto _ : state) benchmark::DoNotOptimize(CountErrors(ret));
  ReleaseReturnSlot(ret);
}
BENCHMARK(BM_AuditTypicalReturn)->Unit(benchmark::kMicrosecond);

void BM_AuditReturnWith500Slips(benchmark::State& state) {
  int ret = OpenTrustReturn(kLargeSlips);
  for (auto _ : state) benchmark::DoNotOptimize(CountErrors(ret));
  ReleaseReturnSlot(ret);
}
BENCHMARK(BM_AuditReturnWith500Slips)->Unit(benchmark::kMillisecond);

void BM_OneEditOnAReturnWith500SlipsAndStatements(benchmark::State& state) {
  int ret = OpenTrustReturnWithStatements(kLargeSlips);
  int i = 0;
  for (auto _ : state) OneEdit(ret, "T2125#1", 144, std::to_string(1500 + (++i % 2)));
  state.counters["passes"] = LastRecalcPasses();
  ReleaseReturnSlot(ret);
}
BENCHMARK(BM_OneEditOnAReturnWith500SlipsAndStatements)->Unit(benchmark::kMillisecond);

}  // namespace
