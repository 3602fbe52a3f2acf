// The updater's second window: downloads the offered file, closes the tax
// program through its own exit, runs the update and can start the program
// again.
#pragma once

#include <QDialog>
#include <string>

#include "updater/UpdaterConfig.h"
#include "updater/UpdaterParams.h"
#include "updater/VersionsFile.h"

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TkxLabel;

class TapplyUpdatesForm : public QDialog {
  Q_OBJECT
 public:
  TapplyUpdatesForm(TUpdaterConfig config, TUpdaterParams params, TServerParams server, QWidget* parent = nullptr);

  void setTitle(const QString& title);

  void OptionsRadioGroupClick();
  void startDownloadClick();
  void applyNowClick();
  void CancelClick();

  bool updateDownloaded();
  // True when the update ran to its end.
  bool applyTheUpdate();
  bool unzipUpdate();
  // Starts the program again, unless it runs (an update not applied may have
  // left it open).
  void openMainProgram();

  TkxLabel* mainTitle;
  QLineEdit* DownloadFrom;
  QLineEdit* DownloadTo;
  QLineEdit* UnZipTo;
  QLineEdit* FileToOpen;
  QRadioButton* DownloadAndInstall;
  QRadioButton* DownloadOnly;
  QCheckBox* CloseBox;
  QCheckBox* ReopenBox;
  QProgressBar* ProgressBar;
  TkxLabel* StatusLbl;
  QPushButton* StartBtn;
  QPushButton* ApplyNowBtn;
  QPushButton* CancelBtn;

  bool DownloadCancelled = false;

 private:
  void SetStatus(const QString& text);
  QString ServerName() const;

  TUpdaterConfig config_;
  TUpdaterParams params_;
  TServerParams server_;
};
