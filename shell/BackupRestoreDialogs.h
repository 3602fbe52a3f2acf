// Backup and restore of the current data folder (Utilities menu): a flat copy
// of the folder's files into a numbered backup folder, and back.
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

// A folder typed in a box: trimmed, "~" for the home folder; empty (after
// telling the user) when it is not a full path.
std::string TypedFolder(const QString& text);

class TBackupFrm : public QDialog {
  Q_OBJECT
 public:
  explicit TBackupFrm(QWidget* parent = nullptr);

  QLineEdit* LastBackupDirBox;
  QLabel* TakenOnLbl;
  QLineEdit* LastDateTakenBox;
  QLineEdit* NewBackupDirBox;
  QPushButton* OkBtn;
  QPushButton* Exit;

  void FormCreate();
  void OkBtnClick();
  void ExitClick() { reject(); }
};

class TRestoreFrm : public QDialog {
  Q_OBJECT
 public:
  explicit TRestoreFrm(QWidget* parent = nullptr);

  QLineEdit* LastBackupDirBox;
  QLabel* TakenOnLbl;
  QLineEdit* LastDateTakenBox;
  QLineEdit* RestoreToDirBox;
  QPushButton* OkBtn;
  QPushButton* Exit;

  void FormCreate();
  void OkBtnClick();
  void ExitClick() { reject(); }
};
