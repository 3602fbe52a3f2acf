// The form finders and the industry-code picker must open at once: Find A
// Form and the Forms Explorer on the shipped catalogue and on a catalogue
// filled to its 800 forms, the NAICS picker on the shipped outline and on an
// outline the size of the whole classification (about 2,100 entries, five
// levels), shown expanded. Target: each opens (built, shown and painted)
// under 100 ms. Runs offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRadioButton>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "ShippedProgram.h"
#include "core/Udeclare_Catalog.h"
#include "forms/FindAFormDialog.h"
#include "forms/FormsExplorer.h"
#include "forms/IndustryPicker.h"
#include "platform/TextFile.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "finders_bench";
  static char* argv[] = {name, nullptr};
  // Never destroyed: at exit Qt has already torn down what its destructor uses.
  static QApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return new QApplication(argc, argv);
  }();
  return *app;
}

// The shipped catalogue (0) or one with every form number up to the size
// taken by an offered form.
void UseCatalogue(int size) {
  LoadShippedProgramFolder();
  LoadFormCatalog();
  if (size == 0) return;
  std::vector<FormCatEntry> rows(FormCatalog.begin(), FormCatalog.end());
  std::set<int> used;
  for (const FormCatEntry& e : rows) used.insert(e.FormNo);
  for (int no = 1; no <= size; ++no) {
    if (used.count(no)) continue;
    FormCatEntry e;
    e.FormNo = no;
    e.FormName = "BENCH" + std::to_string(no);
    e.FormAbrev = "Bench form number " + std::to_string(no) + " of the filled catalogue";
    e.FormRlNm = "B" + std::to_string(no);
    e.FormType = no % 2 ? "T3" : "MI";
    e.FormShow = true;
    rows.push_back(e);
  }
  SetFormCatalog(std::move(rows));
}

template <typename Dialog>
void OpenAndClose(benchmark::State& state) {
  App();
  UseCatalogue(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Dialog dialog;
    dialog.show();
    dialog.repaint();
    QCoreApplication::processEvents();
    dialog.hide();
  }
  LoadFormCatalog();
}

void BM_FindAFormOpens(benchmark::State& state) { OpenAndClose<TFindALine>(state); }
BENCHMARK(BM_FindAFormOpens)->Arg(0)->Arg(800)->Unit(benchmark::kMillisecond);

void BM_FormsExplorerOpens(benchmark::State& state) { OpenAndClose<TFrmtype>(state); }
BENCHMARK(BM_FormsExplorerOpens)->Arg(0)->Arg(800)->Unit(benchmark::kMillisecond);

// An outline the size of the whole classification: 20 sectors, each with 5
// subsectors of 3 groups of 2 industries of 2 Canadian industries.
std::vector<std::string> WholeSizeOutline() {
  std::vector<std::string> lines;
  for (int s = 1; s <= 20; ++s) {
    const std::string sector = std::to_string(10 + s);
    lines.push_back(sector + " Sector " + sector);
    for (int b = 1; b <= 5; ++b) {
      const std::string sub = sector + std::to_string(b);
      lines.push_back(" " + sub + " Subsector " + sub);
      for (int g = 1; g <= 3; ++g) {
        const std::string group = sub + std::to_string(g);
        lines.push_back("  " + group + " Industry group " + group);
        for (int i = 1; i <= 2; ++i) {
          const std::string industry = group + std::to_string(i);
          lines.push_back("   " + industry + " Industry " + industry);
          for (int c = 1; c <= 2; ++c)
            lines.push_back("    " + industry + std::to_string(c) + " Canadian industry of " + industry);
        }
      }
    }
  }
  return lines;
}

// Arg 0: the shipped NAICS.D; 1: the whole-size outline. Shown expanded, the
// most there is to lay out.
void BM_NaicsPickerOpens(benchmark::State& state) {
  App();
  LoadShippedProgramFolder();
  const std::string saved = ProgramDir;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "finders_bench_naics";
  if (state.range(0) == 1) {
    std::filesystem::create_directories(dir);
    WriteTextLines((dir / "NAICS.D").string(), WholeSizeOutline());
    ProgramDir = dir.string();
  }
  for (auto _ : state) {
    TSIC picker;
    picker.ShowExpanded->setChecked(true);
    picker.LoadOutline();
    picker.show();
    picker.repaint();
    QCoreApplication::processEvents();
    picker.hide();
  }
  ProgramDir = saved;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_NaicsPickerOpens)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
