#include "shell/SystemTools.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>
#include <QSysInfo>
#include <QVBoxLayout>
#include <fstream>

#include "core/Options.h"
#include "core/Hooks.h"
#include "platform/FileSys.h"
#include "platform/Prompter.h"
#include "shell/ShellOpen.h"

namespace {

std::string Text(const QString& text) { return text.toStdString(); }

// The processor's model name, from the kernel's list.
std::string ProcessorName() {
  std::ifstream info("/proc/cpuinfo");
  std::string line;
  while (std::getline(info, line))
    if (line.rfind("model name", 0) == 0) {
      const auto colon = line.find(':');
      if (colon != std::string::npos) return line.substr(line.find_first_not_of(' ', colon + 1));
    }
  return "unknown";
}

std::string MemoryText() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return "unknown";
  const long long megabytes = static_cast<long long>(pages) * pageSize / (1024 * 1024);
  return std::to_string(megabytes) + " MB";
}

std::string UserDataText() {
  try {
    return UserDataFolder();
  } catch (const FileError& error) {
    return error.what();
  }
}

}  // namespace

const std::vector<std::string>& CalculatorPrograms() {
  static const std::vector<std::string> programs = {"gnome-calculator", "kcalc",    "galculator", "mate-calc",
                                                    "qalculate-qt",     "qalculate-gtk", "xcalc"};
  return programs;
}

std::string FindCalculator() {
  for (const std::string& name : CalculatorPrograms()) {
    const QString found = QStandardPaths::findExecutable(QString::fromStdString(name));
    if (!found.isEmpty()) return Text(found);
  }
  return {};
}

bool StartCalculator() {
  const std::string calculator = FindCalculator();
  if (calculator.empty()) {
    ShowMessage("No calculator program was found.\nInstall one of these with the system's software manager: "
                "gnome-calculator, kcalc, galculator, mate-calc, qalculate or xcalc.");
    return false;
  }
  if (StartProgram(calculator, {}, "/")) return true;
  ShowMessage("The calculator " + calculator + " could not be started");
  return false;
}

std::vector<std::string> SystemInformationLines() {
  std::vector<std::string> lines;
  auto add = [&lines](const std::string& label, const std::string& value) { lines.push_back(label + ": " + value); };
  add("System", Text(QSysInfo::prettyProductName()));
  struct utsname names {};
  if (uname(&names) == 0) {
    add("Kernel", std::string(names.sysname) + " " + names.release);
    add("Machine", names.machine);
    add("Computer name", names.nodename);
  }
  add("Processor", ProcessorName());
  add("Processors", std::to_string(sysconf(_SC_NPROCESSORS_ONLN)));
  add("Memory", MemoryText());
  const QList<QScreen*> screens = QGuiApplication::screens();
  for (int i = 0; i < screens.size(); ++i) {
    const QScreen* screen = screens[i];
    add("Screen " + std::to_string(i + 1),
        std::to_string(screen->size().width()) + " x " + std::to_string(screen->size().height()) + " pixels, " +
            std::to_string(static_cast<int>(screen->logicalDotsPerInch() + 0.5)) + " dots an inch" +
            (screen == QGuiApplication::primaryScreen() ? " (main)" : ""));
  }
  add("Display platform", Text(QGuiApplication::platformName()));
  add("Qt", std::string(qVersion()));
  add("Program folder", ProgramDir);
  add("Settings file", OptionsFilePath());
  add("Current data folder", OptionValues.Dir_Cur);
  add("Default data folder", OptionValues.Dir_Deflt);
  add("User's data folder", UserDataText());
  return lines;
}

void ShowSystemInformation(QWidget* parent) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("SystemInformation"));
  dialog.setWindowTitle(QStringLiteral("System Information"));
  auto* column = new QVBoxLayout(&dialog);
  auto* text = new QPlainTextEdit(&dialog);
  text->setObjectName(QStringLiteral("SystemInformationText"));
  text->setReadOnly(true);
  QStringList lines;
  for (const std::string& line : SystemInformationLines()) lines << QString::fromStdString(line);
  text->setPlainText(lines.join(QLatin1Char('\n')));
  column->addWidget(text);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  column->addWidget(buttons);
  dialog.resize(640, 420);
  dialog.exec();
}
