// Catalogue lookups, element fetch and store, and the memory of open returns,
// on returns with 500 beneficiary slips.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "core/Udeclare.h"
#include "platform/Prompter.h"

namespace {

constexpr int kSlips = 500;

// The shipped catalogue's shape: a few housekeeping forms, the T3 and its
// summary, and 500 copies of the slip.
void BuildCatalogue() {
  std::vector<FormCatEntry> rows;
  const char* names[] = {"STATUS", "INVOICE", "INVFORMS", "USEDFRM", "TESTFRM", "ADDINFO", "T3", "T3SUM"};
  int number = 1;
  for (const char* name : names) {
    FormCatEntry e;
    e.FormNo = number++;
    e.FormName = name;
    rows.push_back(e);
  }
  FormCatEntry slip;
  slip.FormNo = 30;
  slip.FormName = "T3SUPL";
  slip.FormInst.assign(1, '#');
  slip.FormInst += '1';
  rows.push_back(slip);
  SetFormCatalog(rows);
  for (int copy = 2; copy <= kSlips; ++copy) {
    std::string suffix = std::to_string(copy);
    suffix.insert(0, 1, '#');
    AddFormInstance("T3SUPL", suffix);
  }
  BuildReturnPalette();
}

// A slip as a preparer fills it: identity, boxes and a few table cells.
void FillSlips(int ret) {
  for (int copy = 1; copy <= kSlips; ++copy) {
    int formNo = GetFormNo("T3SUPL#" + std::to_string(copy));
    for (int element = 1; element <= 40; ++element)
      StoreElmFNo(ret, formNo, element, std::to_string(copy * 100 + element) + ".25");
    StoreElmFNo(ret, formNo, 10001, "Other information");
  }
}

void BM_GetFormNoOfASlipCopy(benchmark::State& state) {
  BuildCatalogue();
  std::string key = "t3supl#437";
  for (auto _ : state) benchmark::DoNotOptimize(GetFormNo(key));
}
BENCHMARK(BM_GetFormNoOfASlipCopy);

void BM_GetPrnSeqByBaseName(benchmark::State& state) {
  BuildCatalogue();
  for (auto _ : state) benchmark::DoNotOptimize(GetPrnSeq("T3SUPL#437"));
}
BENCHMARK(BM_GetPrnSeqByBaseName);

void BM_FetchByKey(benchmark::State& state) {
  BuildCatalogue();
  int ret = OpenReturnSlot();
  FillSlips(ret);
  for (auto _ : state) benchmark::DoNotOptimize(Fetch(ret, "T3SUPL#437", 22));
  ReleaseReturnSlot(ret);
}
BENCHMARK(BM_FetchByKey);

void BM_FetchAndStoreByNumber(benchmark::State& state) {
  BuildCatalogue();
  int ret = OpenReturnSlot();
  FillSlips(ret);
  int formNo = GetFormNo("T3SUPL#437");
  for (auto _ : state) {
    std::string value = FetchElmFNo(ret, formNo, 22);
    StoreElmFNo(ret, formNo, 22, value);
  }
  ReleaseReturnSlot(ret);
}
BENCHMARK(BM_FetchAndStoreByNumber);

void BM_SumOverAllSlips(benchmark::State& state) {
  BuildCatalogue();
  int ret = OpenReturnSlot();
  FillSlips(ret);
  for (auto _ : state) benchmark::DoNotOptimize(SumElmAllInst(ret, "T3SUPL", 22));
  ReleaseReturnSlot(ret);
}
BENCHMARK(BM_SumOverAllSlips);

// Opens ten returns of 500 filled slips and reports the heap they hold.
void BM_TenOpenReturnsOf500Slips(benchmark::State& state) {
  BuildCatalogue();
  double megabytes = 0;
  for (auto _ : state) {
    std::size_t before = mallinfo2().uordblks;
    int rets[kMaxReturns];
    for (int& ret : rets) {
      ret = OpenReturnSlot();
      FillSlips(ret);
    }
    megabytes = static_cast<double>(mallinfo2().uordblks - before) / (1024.0 * 1024.0);
    for (int ret : rets) ReleaseReturnSlot(ret);
  }
  state.counters["heap_MB"] = megabytes;
}
BENCHMARK(BM_TenOpenReturnsOf500Slips)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
