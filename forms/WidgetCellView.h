// The cell logic's two interfaces over the widgets of a return window: one
// TCellView per TkxEdit and one TFormPage per page container, each a QObject
// child of its widget, so it lives and dies with it (and a cell that goes
// away is forgotten by the entry logic).
#pragma once

#include <QObject>
#include <QPointer>
#include <string>
#include <vector>

#include "core/PageModel.h"
#include "forms/CellDisplay.h"

class TkxEdit;
class TkxScrollBox;
class TMyChild;

// The pause after a ticked check box, in milliseconds (input is held off
// meanwhile, only painting and timers run).
extern int CheckBoxPauseMs;

class TCellView final : public QObject, public CellView {
  Q_OBJECT

 public:
  explicit TCellView(TkxEdit* edit);

  TkxEdit* Edit() const { return edit_; }
  // The cell view of a page cell; null for an edit that has none.
  static TCellView* Of(const TkxEdit* edit);

  std::string Name() const override;
  CellSource Source() const override;
  CellInput Input() const override;
  bool UpperCase() const override;
  std::string Text() const override;
  void SetText(const std::string& text) override;
  int CaretPos() const override;
  void SetCaretPos(int position) override;
  void SelectAll() override;
  void SetMaxLength(int length) override;
  void SetFontColour(TColour colour) override;
  void SetBackColour(TColour colour) override;
  void SetBold(bool bold) override;
  void SetHint(const std::string& hint) override;
  void SetReadOnly(bool readOnly) override;
  void SetReviewOn(bool on) override;
  bool HasFocus() const override;
  // Asked while a focus change is being handled, the focus is given after it.
  void SetFocus() override;
  void ShowInView() override;

 private:
  TkxEdit* edit_;
};

// While a cell's enter or exit is handled: focus requests wait until after it.
class FocusEventScope {
 public:
  FocusEventScope();
  ~FocusEventScope();
  FocusEventScope(const FocusEventScope&) = delete;
  FocusEventScope& operator=(const FocusEventScope&) = delete;
  static bool Active();
};

// What the window runs before it acts on the return: the edited cell is
// committed (CommitFocusedCell). False when its text is refused, and at once,
// without the message again, while a refusal just shown is handing the focus
// back to the cell (a click elsewhere first leaves the cell, then acts).
bool CommitEditedCell();

class TFormPage final : public QObject, public PageView {
  Q_OBJECT

 public:
  // The page of a built container; the model is the page as read from its
  // file (table rows are added to it and then made into widgets).
  TFormPage(TkxScrollBox* box, PageControl model);

  TkxScrollBox* Box() const { return box_; }
  PageControl& Model() { return model_; }
  const PageControl& Model() const { return model_; }
  // The zoom the page's widgets are drawn at (100 as built).
  int Zoom() const { return zoom_; }
  // Scales every widget of the page from its present zoom to this one.
  void ScaleTo(int zoom);

  static TFormPage* Of(const TkxScrollBox* box);
  // The page a widget lies on (the nearest container that has one).
  static TFormPage* Holding(const QWidget* widget);

  int RetNo() const override;
  std::string FormKey() const override;
  std::vector<CellView*> Cells() override;
  // To the next (previous) cell that can take the focus, round the page.
  void MoveFocus(CellView& from, bool forward) override;
  int ScrollPos() const override;
  int ScrollRange() const override;
  int ViewHeight() const override;
  void SetScrollPos(int position) override;
  void ShowPageExtras() override;
  void RefreshAfterEdit() override;
  void RebuildTableRows() override;
  std::string GetValueFromList(CellView& cell, const std::string& typed) override;
  std::string PickIndustryCode() override;
  bool OpenLinkedForm(CellView& cell) override;
  void PauseWithEvents(int milliseconds) override;

  TMyChild* Window() const;
  // Places the root's controls where the model has them (rows push controls down).
  void FollowModelTops();

 private:

  TkxScrollBox* box_;
  PageControl model_;
  int zoom_ = 100;
};

// A length of the designed page at a zoom, rounded as the toolkit's scaling does.
int ScaledLength(int length, int zoom);
