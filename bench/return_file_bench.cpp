// Saving and loading a return with 500 beneficiary slips: the whole return
// file, its client row, and the read back into a fresh return.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ClientTable.h"
#include "core/Hooks.h"
#include "core/Options.h"
#include "core/Presence.h"
#include "core/ReturnFile.h"
#include "core/Udeclare.h"
#include "platform/FileSys.h"
#include "platform/Prompter.h"

namespace {

constexpr int kSlips = 500;

// The shipped catalogue's shape, with presence rules so that every filled
// form is written: housekeeping forms, the T3 and its summary, 500 slips.
void BuildCatalogue() {
  auto row = [](int formNo, const char* name) {
    FormCatEntry e;
    e.FormNo = formNo;
    e.FormName = name;
    e.DataIndic.assign(1, 'R');
    e.FormFields = 999;
    return e;
  };
  std::vector<FormCatEntry> rows;
  int number = 1;
  for (const char* name : {"STATUS", "INVOICE", "INVFORMS", "USEDFRM", "TESTFRM", "ADDINFO", "T3", "T3SUM"})
    rows.push_back(row(number++, name));
  FormCatEntry slip = row(30, "T3SUPL");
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
void FillReturn(int ret) {
  int t3 = GetFormNo("T3");
  for (int element = 1; element <= 120; ++element) StoreElmFNo(ret, t3, element, "T3 value " + std::to_string(element));
  for (int copy = 1; copy <= kSlips; ++copy) {
    int formNo = GetFormNo("T3SUPL#" + std::to_string(copy));
    for (int element = 1; element <= 40; ++element)
      StoreElmFNo(ret, formNo, element, std::to_string(copy * 100 + element) + ".25");
    StoreElmFNo(ret, formNo, 10001, "Other information");
    StoreElmFNo(ret, formNo, 10002, "Box 26 details");
  }
}

// A data folder with its client table, removed at the end.
class DataFolder {
 public:
  DataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ostrel-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw FileError("cannot make a temporary folder");
    path_ = pattern;
    ProgramDir = path_;
    CopyClientTable(ProgramDir, JoinPath(path_, "Data"));
  }
  ~DataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string Data() const { return JoinPath(path_, "Data"); }

 private:
  std::string path_;
};

void BM_SaveReturnWith500Slips(benchmark::State& state) {
  BuildCatalogue();
  DataFolder folder;
  int ret = OpenReturnSlot();
  FillReturn(ret);
  for (auto _ : state) {
    if (SaveReturnFile(ret, folder.Data(), "BENCH.T14", true, false) != 0) state.SkipWithError("not saved");
  }
  state.counters["file_KB"] = static_cast<double>(std::filesystem::file_size(JoinPath(folder.Data(), "BENCH.T14"))) / 1024.0;
  ReleaseReturnSlot(ret);
}
BENCHMARK(BM_SaveReturnWith500Slips)->Unit(benchmark::kMillisecond);

// The file's bytes alone, without the disk.
void BM_BuildReturnFileBytesOf500Slips(benchmark::State& state) {
  BuildCatalogue();
  int ret = OpenReturnSlot();
  FillReturn(ret);
  RefreshFormsPresent(ret);
  for (auto _ : state) benchmark::DoNotOptimize(BuildReturnFileBytes(ret));
  ReleaseReturnSlot(ret);
}
BENCHMARK(BM_BuildReturnFileBytesOf500Slips)->Unit(benchmark::kMillisecond);

void BM_LoadReturnWith500Slips(benchmark::State& state) {
  BuildCatalogue();
  DataFolder folder;
  int ret = OpenReturnSlot();
  FillReturn(ret);
  SaveReturnFile(ret, folder.Data(), "BENCH.T14", true, false);
  ReleaseReturnSlot(ret);
  for (auto _ : state) {
    int loaded = OpenReturnSlot();
    if (LoadReturnFile(loaded, folder.Data(), "BENCH.T14") != 0) state.SkipWithError("not loaded");
    state.PauseTiming();
    ReleaseReturnSlot(loaded);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadReturnWith500Slips)->Unit(benchmark::kMillisecond);

}  // namespace
