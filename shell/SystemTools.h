// Utilities | Calculator and Help | System Information...: the desktop's
// calculator, and the facts a support call asks for about this machine and
// this installation.
#pragma once

#include <string>
#include <vector>

class QWidget;

// The calculators tried, in order, by program name.
const std::vector<std::string>& CalculatorPrograms();
// The first of them found on PATH (its whole path); empty when none is.
std::string FindCalculator();
// Starts it; without one, says which to install. True when one started.
bool StartCalculator();

// "Label: value" lines: the system, kernel, processor, memory, screens, Qt,
// the program's and the user's folders.
std::vector<std::string> SystemInformationLines();
// The lines in a dialog whose text can be selected and copied.
void ShowSystemInformation(QWidget* parent);
