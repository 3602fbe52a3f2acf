// The file reader of the letter designer: shows a folder's files of one kind;
// text letters open in its own editor, for copying, anything else in the
// desktop's viewer.
#pragma once

#include <QDialog>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTextEdit;

// The file chosen last; kept between openings of the reader.
extern std::string RtfFormSelectedFile;

class TRTFForm : public QDialog {
  Q_OBJECT

 public:
  explicit TRTFForm(QWidget* parent = nullptr);

  void ShowFiles();
  void SelectFolderClick();
  void FileClick(int row);
  void OpenClick();

  QLineEdit* FolderBox = nullptr;
  QComboBox* ExtensionBox = nullptr;
  QListWidget* FileList = nullptr;
  QLabel* SelectedLbl = nullptr;
  QTextEdit* Reader = nullptr;
};
