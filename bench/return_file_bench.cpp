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
#include "SlipReturn.h"
#include "core/Udeclare.h"
#include "platform/FileSys.h"
#include "platform/Prompter.h"

namespace {

// The T3 as a preparer fills it, and the slips.
void FillReturn(int ret) {
  int t3 = GetFormNo("T3");
  for (int element = 1; element <= 120; ++element) StoreElmFNo(ret, t3, element, "T3 value " + std::to_string(element));
  FillSlips(ret);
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
  BuildSlipCatalogue();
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
  BuildSlipCatalogue();
  int ret = OpenReturnSlot();
  FillReturn(ret);
  RefreshFormsPresent(ret);
  for (auto _ : state) benchmark::DoNotOptimize(BuildReturnFileBytes(ret));
  ReleaseReturnSlot(ret);
}
BENCHMARK(BM_BuildReturnFileBytesOf500Slips)->Unit(benchmark::kMillisecond);

void BM_LoadReturnWith500Slips(benchmark::State& state) {
  BuildSlipCatalogue();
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
