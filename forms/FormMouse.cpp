#include "forms/FormMouse.h"

#include "forms/CellEntry.h"
#include "forms/ChildwinNew.h"
#include "forms/FormSections.h"
#include "forms/Uoutline.h"
#include "forms/Usic.h"
#include "forms/WidgetCellView.h"
#include "forms/kxScrollBox.h"
#include "forms/kxeditbox.h"

void EditBoxMouseDown(TMyChild* window, TkxEdit* edit, Qt::MouseButton button, Qt::KeyboardModifiers) {
  if (button != Qt::LeftButton) return;
  TFormPage* page = TFormPage::Holding(edit);
  TCellView* cell = TCellView::Of(edit);
  if (!page || !cell) return;
  CurrentChild = window;
  ClickCell(*page, *cell);
}

void InstallFormEngineHooks() {
  ReturnWindowHooks.EditBoxMouseDown = EditBoxMouseDown;
  ReturnWindowHooks.GetFormSections = [](const std::string& key, std::vector<std::string>& lines) {
    GetFormSections(key, lines);
  };
  ReturnWindowHooks.PickOutline = PickOutline;
  ReturnWindowHooks.PickIndustryCode = PickIndustryCode;
}
