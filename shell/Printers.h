// The installed printers and the default printer, through the print
// system's command-line clients (lpstat, lpoptions) run from argument vectors.
// Both ends are replaceable so the choice can be tested without a print
// system.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The installed printers' names in the print system's order; empty when it
// has none or cannot be asked.
extern std::function<std::vector<std::string>()> ReadInstalledPrinters;
// Makes the named printer the user's default; false when refused.
extern std::function<bool(const std::string& name)> WriteDefaultPrinter;

// The printer the program prints on; empty for the system's default.
extern std::string SelectedPrinterName;

// Adds the installed printers' names to the list, from the last to the first.
void InstalledPrinters(std::vector<std::string>& list);
// Some installed printer's name begins with the name, compared in capitals.
bool PrinterInstalled(std::string_view name);
// The printer the program prints on; empty while that is the default.
std::string CurrentPrinterName();
// Makes the first printer (counted from the last installed) whose name begins
// with the name, in capitals, the default and lets the program follow it.
// "Printer driver NAME is not installed" and no change when none matches.
bool SetDefaultPrinter(std::string_view name);
