#include "print/PdfFile.h"

#include <QIODevice>
#include <QPageSize>

#include "platform/FileSys.h"
#include "platform/Prompter.h"
#include "platform/TextFile.h"

// The QIODevice the PDF writer writes into: every byte straight to the
// temporary file of an AtomicFileWriter.
class TAtomicFileDevice : public QIODevice {
 public:
  explicit TAtomicFileDevice(const std::string& path) : file_(path) { open(QIODevice::WriteOnly); }
  AtomicFileWriter& File() { return file_; }
  qint64 Written() const { return written_; }
  const std::string& Failure() const { return failure_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    try {
      file_.Write(std::string_view(data, static_cast<std::size_t>(size)));
    } catch (const FileError& error) {
      if (failure_.empty()) failure_ = error.what();
      return -1;
    }
    written_ += size;
    return size;
  }

 private:
  AtomicFileWriter file_;
  qint64 written_ = 0;
  std::string failure_;
};

TPdfFileTarget::TPdfFileTarget(const std::string& path) : device(std::make_unique<TAtomicFileDevice>(path)) {}

TPdfFileTarget::~TPdfFileTarget() = default;

TPdfFile::TPdfFile(const std::string& path, const std::string& title, Finish finish)
    : TPdfFileTarget(path), QPdfWriter(device.get()), finish_(finish) {
  setPageSize(QPageSize(QPageSize::Letter));
  setPageMargins(QMarginsF(0, 0, 0, 0));
  setResolution(600);
  setTitle(QString::fromStdString(Cp1252ToUtf8(title)));
}

TPdfFile::~TPdfFile() {
  if (finish_ == Finish::ByCommitOnly || committed_ || paintingActive() || device->Written() == 0) return;
  try {
    Commit();
  } catch (const FileError& error) {
    ShowMessage(error.what());
  }
}

void TPdfFile::Commit() {
  if (committed_) return;
  if (!device->Failure().empty()) throw FileError(device->Failure());
  if (paintingActive() || device->Written() == 0) throw FileError("The document was not finished");
  device->File().Commit();
  committed_ = true;
}
