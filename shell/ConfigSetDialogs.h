// Export and import of the configuration set (core/ConfigSet.h): the folder
// box, the items to tick, and the log of the last run.
#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class TExportConfig : public QDialog {
  Q_OBJECT
 public:
  explicit TExportConfig(QWidget* parent = nullptr);
  void OkBtnClick();
  void CheckAllBtnClick();

  QLineEdit* LastConfigDirBox;
  std::array<QCheckBox*, 9> CheckBoxes{};  // 1 to 8
  QPushButton* CheckAllBtn;
  QListWidget* logList;
  QPushButton* OkBtn;
  QPushButton* ExitBtn;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TImportConfig : public QDialog {
  Q_OBJECT
 public:
  explicit TImportConfig(QWidget* parent = nullptr);
  void OkBtnClick();
  void CheckAllBtnClick();
  void ImportFromBoxExit();

  QRadioButton* LastYearBtn;
  QRadioButton* LastBackupBtn;
  QLineEdit* LastYrPgmDirBox;
  QLineEdit* LastConfigDirBox;
  std::array<QCheckBox*, 9> CheckBoxes{};
  QPushButton* CheckAllBtn;
  QListWidget* logList;
  QPushButton* OkBtn;
  QPushButton* ExitBtn;
};
