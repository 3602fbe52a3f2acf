// The about box (Help | "&About..."): the build and the day the program last
// looked for an update.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class TAbout : public QDialog {
  Q_OBJECT
 public:
  explicit TAbout(QWidget* parent = nullptr);

  QLabel* TaxYearLbl;
  QLabel* ReleaseLbl;
  QLabel* UpdatedLbl;
  QLabel* LastUpdCheckLbl;
  QPushButton* OKButton;
};
