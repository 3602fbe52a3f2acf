// The client book of a practice with 5,000 clients: opening it (the table
// read, the grid and the details built and shown) and following one
// keystroke of the name search. Targets: opening under 200 ms, a keystroke
// under 16 ms. Runs offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "BenchSize.h"
#include "ShippedProgram.h"
#include "core/ClientTable.h"
#include "core/Options.h"
#include "platform/DbfTable.h"
#include "shell/ClientBook.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "client_book_bench";
  static char* argv[] = {name, nullptr};
  // Never destroyed: at exit Qt has already torn down what its destructor uses.
  static QApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return new QApplication(argc, argv);
  }();
  return *app;
}

void Settle() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The run's data folder, removed at the end.
struct BenchFolder {
  std::string path;
  ~BenchFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

// A data folder whose client table holds the clients, named at random.
std::string DataFolder(int clients) {
  static BenchFolder bench;
  std::string& folder = bench.path;
  if (!folder.empty()) return folder;
  folder = (std::filesystem::temp_directory_path() / ("client_book_bench_" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(folder);
  { DbfTable::Create(folder, kClientTableName, ClientTableFields()); }
  DbfTable table = DbfTable::OpenForChange(folder, kClientTableName);
  table.CreateTag(kClientFileTag, "UPPER(FILE_NAME)");
  std::mt19937 random(2014);
  std::uniform_int_distribution<int> letter('A', 'Z');
  for (int i = 0; i < clients; ++i) {
    std::string name;
    for (int k = 0; k < 12; ++k) name += static_cast<char>(letter(random));
    table.Append();
    table.SetString("File_Name", "RET" + std::to_string(i) + ".T14");
    table.SetString("Corp_Name", name + " FAMILY TRUST");
    table.SetString("Year_end", "2014-12-31");
    table.SetString("Street", std::to_string(i) + " Main Street");
    table.SetString("City", "Toronto");
    table.SetString("Province", "ON");
    const char status[3] = {'0', static_cast<char>('0' + i % 8), '\0'};
    table.SetString("PRP_Status", status);
    table.SetString("Updated_dt", "2015-03-01");
    table.SetString("Notes", "Call in May");
    table.Post();
  }
  return folder;
}

void BM_ClientBookOpens(benchmark::State& state) {
  App();
  LoadShippedProgramFolder();
  OptionValues.Dir_Cur = DataFolder(BenchSize(5000, 100));
  for (auto _ : state) {
    auto book = std::make_unique<TClientBook>();
    book->show();
    Settle();
    state.PauseTiming();
    book.reset();
    Settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ClientBookOpens)->Unit(benchmark::kMillisecond);

void BM_SearchKeystroke(benchmark::State& state) {
  App();
  LoadShippedProgramFolder();
  OptionValues.Dir_Cur = DataFolder(BenchSize(5000, 100));
  TClientBook book;
  book.show();
  Settle();
  book.SearchBox->setFocus();
  // Types a name's letters and takes them back, so the grid moves every key.
  std::string typed = "QWERTYMNBV";
  std::size_t at = 0;
  bool back = false;
  for (auto _ : state) {
    const int key = back ? static_cast<int>(Qt::Key_Backspace) : typed[at];
    const QString text = back ? QString() : QString(QChar(typed[at]));
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(book.SearchBox, &press);
    QCoreApplication::sendEvent(book.SearchBox, &release);
    Settle();
    if (!back && ++at == 4) back = true;
    else if (back && --at == 0) {
      back = false;
      std::rotate(typed.begin(), typed.begin() + 1, typed.end());
    }
  }
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace
