// A Letter PDF for the print engine, written as every file of the program
// is: under a temporary name beside its target and renamed over it once the
// document is whole. A link at the target is replaced, never written through;
// a document that was never finished leaves the target as it was.
#pragma once

#include <QPdfWriter>
#include <memory>
#include <string>

class AtomicFileWriter;
class TAtomicFileDevice;

// Holds the file the writer draws into; a base of TPdfFile so that it is
// there before the writer is made.
struct TPdfFileTarget {
  explicit TPdfFileTarget(const std::string& path);
  ~TPdfFileTarget();
  std::unique_ptr<TAtomicFileDevice> device;
};

class TPdfFile : private TPdfFileTarget, public QPdfWriter {
 public:
  // Whether a finished document still uncommitted is put in place when the
  // object goes (a print command's device), or only by Commit (a tool that
  // fails part-way leaves no file).
  enum class Finish { OnDestruction, ByCommitOnly };

  // Letter, no margins, the print engine's 600 dots an inch. FileError when
  // no temporary file can be made beside the path.
  TPdfFile(const std::string& path, const std::string& title, Finish finish = Finish::OnDestruction);
  // See Finish; a failure to commit here is shown.
  ~TPdfFile() override;

  // Renames the finished document into place. FileError when the document
  // was not finished (nothing drawn, or a painter still active) or a step fails.
  void Commit();

 private:
  Finish finish_;
  bool committed_ = false;
};
