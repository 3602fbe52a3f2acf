#include "shell/Printers.h"

#include <QProcess>
#include <QStringList>

#include "core/Common.h"
#include "core/Options.h"
#include "platform/AsciiCase.h"
#include "platform/Prompter.h"

namespace {

constexpr int kClientTimeoutMs = 5000;

// Standard output of a print-system client; empty when it is missing, fails
// or hangs.
QString RunClient(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments, QIODevice::ReadOnly);
  if (!process.waitForFinished(kClientTimeoutMs)) {
    process.kill();
    process.waitForFinished();
    return {};
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return {};
  return QString::fromLocal8Bit(process.readAllStandardOutput());
}

std::vector<std::string> PrintSystemPrinters() {
  std::vector<std::string> names;
  // One destination per line.
  for (const QString& line : RunClient("lpstat", {"-e"}).split('\n', Qt::SkipEmptyParts)) {
    QString name = line.trimmed();
    if (!name.isEmpty()) names.push_back(name.toLocal8Bit().toStdString());
  }
  return names;
}

bool SetPrintSystemDefault(const std::string& name) {
  QProcess process;
  process.start("lpoptions", {"-d", QString::fromLocal8Bit(name.c_str())});
  return process.waitForFinished(kClientTimeoutMs) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
}

}  // namespace

std::function<std::vector<std::string>()> ReadInstalledPrinters = PrintSystemPrinters;
std::function<bool(const std::string& name)> WriteDefaultPrinter = SetPrintSystemDefault;
std::string SelectedPrinterName;

void InstalledPrinters(std::vector<std::string>& list) {
  std::vector<std::string> names = ReadInstalledPrinters ? ReadInstalledPrinters() : std::vector<std::string>();
  list.insert(list.end(), names.rbegin(), names.rend());
}

bool PrinterInstalled(std::string_view name) {
  std::vector<std::string> printers;
  InstalledPrinters(printers);
  return FindKeyLine(UpperAscii(name), printers) >= 0;
}

std::string CurrentPrinterName() { return SelectedPrinterName; }

bool SetDefaultPrinter(std::string_view name) {
  std::vector<std::string> printers;
  InstalledPrinters(printers);
  const std::string wanted = UpperAscii(name);
  int found = FindKeyLine(wanted, printers);
  if (found < 0) {
    ShowMessage("Printer driver " + wanted + " is not installed");
    return false;
  }
  const std::string fullName = AllTrim(printers[static_cast<std::size_t>(found)]);
  if (!WriteDefaultPrinter || !WriteDefaultPrinter(fullName)) {
    ShowMessage("Printer " + fullName + " could not be made the default printer");
    return false;
  }
  SelectedPrinterName.clear();
  return true;
}
