// The pick-list dialog: one line chosen from a list. The first line starts
// chosen; Enter or a double click is OK; closing it by its frame is Cancel.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QCheckBox;
class QListWidget;
class QPushButton;
class QWidget;

class TPopList : public QDialog {
  Q_OBJECT

 public:
  TPopList(const std::string& caption, const std::vector<std::string>& items, QWidget* parent = nullptr);

  QListWidget* ListBox1;
  QWidget* BottomPanel;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QCheckBox* SortBox;

  void OKBtnClick();
  void CancelBtnClick();
  // The chosen line, trimmed and cut to 120 characters; empty when none.
  const std::string& PopResult() const { return result_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::string result_;
};

// Shows the dialog modally, centred on the screen: the chosen line or empty.
std::string ShowPopList(const std::string& caption, const std::vector<std::string>& items);
