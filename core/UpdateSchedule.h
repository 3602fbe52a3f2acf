// When the preparer is reminded to look for a program update, and the record
// of the day the updater was last started (LastUpdCheck.txt in the program
// folder).
#pragma once

#include <chrono>
#include <string>

// The first line of LastUpdCheck.txt; empty when there is none.
std::string ReadLastUpdCheck();

// Days between reminders: the first line of UpdSch.txt when the program
// folder has one, else the option UpdateFrequency; 1 when neither is set.
// A text that is not a number counts 0 (never).
int ReadUpdateFrequency();

// The address of the update information (UpdateCheckUrl) is set, the
// frequency is above 0, and there is no recorded start or more days since it
// than the frequency.
bool UpdateCheckDue(std::chrono::year_month_day today);
bool UpdateCheckDue();

// Records the day the updater was started ("yyyy-mm-dd"), replacing the file.
void RecordUpdaterStart(std::chrono::year_month_day today);
