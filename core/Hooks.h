// What the return data model needs of the layers above it (the windows, the
// calculation engine, the review), reached through hooks that the program
// installs at start-up, and the few shared values those layers own. A hook that
// is not installed does nothing and answers as the safe "nothing happened".
#pragma once

#include <functional>
#include <string>
#include <vector>

// The windows of the application shell.
struct ShellHookSet {
  // The save-as dialog, modal, for an open return: true only when the return
  // file and its client row were written.
  std::function<bool(int ret)> ShowSaveAsDialog;
  // The main window's audit command: reruns the active return's audit and
  // toggles the audit panel.
  std::function<void()> AuditOpenBtnClick;
  // Refills the start page's list of recent returns.
  std::function<void()> ShowMostRecentReturns;
  // Suspends (true) or resumes (false) the main window's repainting.
  std::function<void(bool suspend)> SetMainWindowUpdates;
};

// The calculation engine.
struct CalcHookSet {
  std::function<void(int ret)> RecalcReturn;
};

// The review and output subsystem.
struct ReviewHookSet {
  // Reruns every diagnostic check of the return and refills its diagnostics
  // (and its mandatory count); the number of lines.
  std::function<int(int ret)> CountErrors;
  // Rebuilds the keyword list of the letter templates.
  std::function<void()> LoadDataDict;
  // Replaces the keywords of one template line in place, cut to the length.
  std::function<void(int ret, std::string& line, int maxLength)> ReplaceLetterKeywords;
  // Resolves the condition blocks of template lines in place.
  std::function<void(std::vector<std::string>& lines)> ApplyLetterConditions;
};

// Hooks of the data model's own later routines, until they are built in place.
struct ModelHookSet {
  std::function<void(int ret)> RefreshFormsPresent;
};

extern ShellHookSet ShellHooks;
extern CalcHookSet CalcHooks;
extern ReviewHookSet ReviewHooks;
extern ModelHookSet ModelHooks;

// The program folder, without a trailing separator; set once at start-up.
extern std::string ProgramDir;
// Login id of the user who logged on (at most 10 characters, capitals); empty
// while nobody has.
extern std::string LoginId;

struct TUserRec {
  std::string Prep_Name;  // the preparer's name, at most 20 characters
};
// The record of the logged-on user; empty fields until a user is loaded.
extern TUserRec UserRec;

// Set by the print engine when a print job starts ("Cover" while a cover
// letter prints); nothing resets it.
extern std::string PrintJobKind;
