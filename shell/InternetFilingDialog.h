// The internet-filing dialog: prepares the filing file of one return's T3 or
// T5018 slips in the program folder's Efile folder, shows it, and opens the
// agency's upload page in the web browser, where the preparer uploads it.
#pragma once

#include <QDialog>
#include <string>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TInternetFrm : public QDialog {
  Q_OBJECT
 public:
  explicit TInternetFrm(int ret, QWidget* parent = nullptr);

  QButtonGroup* TypeOfReturnBtn;  // 0 T5018, 1 T3; none at first
  QButtonGroup* DataTypeBtn;      // 0 Original
  QButtonGroup* FilingOptionBtn;  // 0 Internet
  QLineEdit* SubmissionPrefixBox;
  QLineEdit* SubmissionSeqBox;
  QLineEdit* FlNm;
  QLineEdit* UrlBox;
  QPushButton* PrepBtn;
  QPushButton* ShowXmlBtn;
  QPushButton* ConnectBtn;
  QPushButton* CancelBtn;

  void FormCreate();
  void TypeOfReturnBtnClick();
  void MkFileLocation();
  std::string MkReferenceNo() const;
  bool validateT619Info();
  bool validateInternetFrmInfo();
  void PrepBtnClick();
  void ShowXmlBtnClick();
  void ConnectBtnClick();
  void CancelBtnClick();

 private:
  std::string FilePath() const;
  int ret_;
};
