// Print runs: one form, or a return's print list, with the progress window
// between the forms, and the record of a finished run.
#pragma once

#include <string>
#include <vector>

#include "print/PrintDocument.h"

// What a run shows while it prints; the shell puts its progress window
// behind it, whose Pause and Abort set PrintPauseFlag and PrintAbortFlag.
class PrintProgress {
 public:
  virtual ~PrintProgress() = default;
  virtual void Start(const std::string& title, const std::string& returnName, const std::vector<std::string>& keys) = 0;
  // The form being printed, counted from 0.
  virtual void Form(int index, const std::string& key) = 0;
  virtual void Step(int done) = 0;
  // Lets the window's events through, so its buttons act before the next form.
  virtual void ProcessEvents() = 0;
  virtual void Finish() = 0;
};

// Opens the print system's list of jobs; installed by the shell.
extern void (*OpenPrintJobs)();

// The question after an interrupted run: Yes opens the print system's jobs.
void AskToReviewPrintJobs();

// The warning before printing, on the counts of the return printed: true when
// it has errors (the message is shown, printing goes on).
bool WarnOfReturnErrors(int ret);

// One form (page 99: every page): calculated, then printed. False when the
// run was aborted before it began.
bool StartPrintForm(int ret, const std::string& formKey, int page, PrintDocument& doc, PrintProgress& progress);

// Every line of the print list (sequence, copies, key) calculated and printed
// its copies times into the document. False when the preparer aborted.
bool PrintListForms(int ret, const std::vector<std::string>& printList, PrintDocument& doc, PrintProgress& progress);

// A whole return prints as one job when the option "Use Fast Print method"
// is on in the options, else every page is a job of its own.
bool WholeReturnAsOneJob();

// What a request that reaches no page is told: nothing goes to the printer,
// not even a blank sheet.
inline constexpr const char* kNothingToPrint = "There is nothing to print.";
// Ends the run's document; false, with kNothingToPrint shown, when it holds
// no page.
bool EndPrintRun(PrintDocument& doc);

// PrintListForms into one document, then the return recorded as printed.
// False when the preparer aborted or nothing printed: nothing is recorded.
bool PrintReturn(int ret, const std::vector<std::string>& printList, const std::string& fileName,
                 const std::string& dataDir, PrintDocument& doc, PrintProgress& progress);
