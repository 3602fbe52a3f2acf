// The pick-list dialog: one line chosen from a list. The first line starts
// chosen; Enter or a double click is OK; closing it by its frame is Cancel.
// Typed characters search the list (a line's code, else the beginning of a
// line); a search that lands on no line is named under the list and Enter
// takes nothing until it is corrected (Backspace) or cancelled.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

class TPopList : public QDialog {
  Q_OBJECT

 public:
  TPopList(const std::string& caption, const std::vector<std::string>& items, QWidget* parent = nullptr,
           const std::string& search = {}, const std::string& listName = {});

  QListWidget* lineList;
  QWidget* BottomPanel;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QCheckBox* SortBox;
  QLabel* SearchLabel;

  void OKBtnClick();
  void CancelBtnClick();
  // The chosen line, trimmed and cut to 120 characters; empty when none.
  const std::string& PopResult() const { return result_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Moves the choice to the line the search lands on; names the list when none.
  void Search(const std::string& text);
  bool SearchMissed() const;

  std::string result_;
  std::vector<std::string> items_;
  std::string search_;
  std::string listName_;
};

// Shows the dialog modally, centred on the screen: the chosen line or empty.
// A cell's pick list starts with the search its key began (CellPickSearch).
std::string ShowPopList(const std::string& caption, const std::vector<std::string>& items);
