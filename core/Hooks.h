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
  // Opens the form in the return's window and puts the focus on the element
  // (element 0: the form's CursorPos).
  std::function<void(int ret, int formNo, int element)> OpenFormFNo;
};

// The calculation engine.
struct CalcHookSet {
  std::function<void(int ret)> RecalcReturn;
  // Runs the calculation routine of the form named by the key.
  std::function<void(int ret, const std::string& key)> CalcForm;
  // Records the forms whose tabs are open in the return window (just before a save).
  std::function<void(int ret)> SaveOpenTabsToUsedForms;

  // Reading a return file of an earlier tax year. Without them the file is
  // read as it stands: keys and element numbers unchanged, nothing dropped.
  // Clears the carry-forward amounts noted while an earlier year's file is read.
  std::function<void()> ResetRolloverTotals;
  // The current key of a form key of the old (2011 and earlier) numbering.
  std::function<std::string(const std::string& key)> TranslateOldFormKey;
  // The current number of an element of the old numbering, from IncrElm.d's lines.
  std::function<int(const std::string& fileKey, int element, const std::vector<std::string>& incrLines)>
      RemapOldElmNo;
  // Stores one element of an earlier year's file unless the conversion drops it.
  std::function<void(int ret, const std::string& key, int formNo, const std::string& value, int element)>
      StoreRolloverElm;
  // Brings the whole converted return forward to this year.
  std::function<void(int ret)> FinishRollover;
};

// The review and output subsystem.
struct ReviewHookSet {
  // Reruns every diagnostic check of the return and refills its diagnostics
  // (and its mandatory count); the number of lines.
  std::function<int(int ret)> CountErrors;
  // Rebuilds the keyword list of the letter templates.
  std::function<void()> LoadDataDict;
  // Merges the template's lines with the return in place: its condition
  // blocks resolved and its keywords replaced, each line cut to the length.
  std::function<void(int ret, std::vector<std::string>& lines, int maxLength)> MergeLetterLines;
};


extern ShellHookSet ShellHooks;
extern CalcHookSet CalcHooks;
extern ReviewHookSet ReviewHooks;

// The return shown in the active return window (1 to 10; 0 when none), kept
// by the form engine.
extern int CurrentRetNo;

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
