#include "forms/PickListDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "forms/PageWidgets.h"
#include "forms/PickLists.h"
#include "forms/QtText.h"

namespace {

constexpr int kBottomPanelHeight = 42;

QFont FontOf(const char* family, int pixels) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixels);
  return font;
}

QWidget* OwnerWindow() {
  QWidget* window = QApplication::activeWindow();
  while (window && !window->isVisible()) window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  return window;
}

}  // namespace

TPopList::TPopList(const std::string& caption, const std::vector<std::string>& items, QWidget* parent,
                   const std::string& search, const std::string& listName)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      items_(items),
      listName_(listName.empty() ? caption : listName) {
  setObjectName("PopList");
  setWindowTitle(QtText(caption));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Bgr(0xCBC2B6));
  setPalette(pal);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  lineList = new QListWidget(this);
  lineList->setObjectName("lineList");
  lineList->setFont(FontOf("Courier New", 12));
  lineList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  lineList->setUniformItemSizes(true);
  for (const std::string& item : items) lineList->addItem(QtText(item));
  if (lineList->count() > 0) lineList->setCurrentRow(0);
  layout->addWidget(lineList, 1);
  SearchLabel = new QLabel(this);
  SearchLabel->setObjectName("SearchLabel");
  SearchLabel->setFont(FontOf("Arial", 12));
  SearchLabel->setWordWrap(true);
  SearchLabel->hide();
  layout->addWidget(SearchLabel);

  BottomPanel = new QWidget(this);
  BottomPanel->setObjectName("BottomPanel");
  BottomPanel->setFixedHeight(kBottomPanelHeight);
  layout->addWidget(BottomPanel);

  OKBtn = new QPushButton(QStringLiteral("OK"), BottomPanel);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setGeometry(8, 8, 49, 25);
  OKBtn->setFont(FontOf("Arial", 12));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), BottomPanel);
  CancelBtn->setObjectName("CancelBtn");
  CancelBtn->setGeometry(64, 8, 73, 25);
  CancelBtn->setFont(FontOf("Arial", 13));
  // Sorting is not offered: the box stays hidden.
  SortBox = new QCheckBox(QStringLiteral("Sort list"), BottomPanel);
  SortBox->setObjectName("SortBox");
  SortBox->setGeometry(147, 14, 71, 17);
  SortBox->setFont(FontOf("Arial", 11));
  SortBox->hide();

  connect(OKBtn, &QPushButton::clicked, this, &TPopList::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TPopList::CancelBtnClick);
  connect(lineList, &QListWidget::itemDoubleClicked, this, [this] { OKBtnClick(); });
  lineList->installEventFilter(this);

  const QScreen* screen = parent ? parent->screen() : QApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const DialogSize size = PopListDialogSize(items, caption, area.height());
  resize(size.Width, size.Height);
  move(area.center() - QPoint(size.Width / 2, size.Height / 2));
  lineList->setFocus();
  Search(search);
}

bool TPopList::SearchMissed() const { return !search_.empty() && lineList->currentRow() < 0; }

void TPopList::Search(const std::string& text) {
  search_ = text;
  if (search_.empty()) {
    SearchLabel->hide();
    return;
  }
  const int row = PickSearchLine(items_, search_);
  if (row >= 0) {
    lineList->setCurrentRow(row);
    SearchLabel->setStyleSheet({});
    SearchLabel->setText(QtText("Search: " + search_));
  } else {
    lineList->setCurrentRow(-1);
    lineList->clearSelection();
    SearchLabel->setStyleSheet(QStringLiteral("color: #C00000"));
    SearchLabel->setText(QtText("\"" + search_ + "\" is not on " + listName_ + " (Backspace to correct, Esc to cancel)"));
  }
  SearchLabel->show();
}

void TPopList::OKBtnClick() {
  if (SearchMissed()) return;
  QListWidgetItem* item = lineList->currentItem();
  result_ = item && item->isSelected() ? PopResultOf(ProgramText(item->text())) : std::string();
  accept();
}

void TPopList::CancelBtnClick() {
  result_.clear();
  reject();
}

bool TPopList::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lineList && event->type() == QEvent::KeyPress) {
    const auto* press = static_cast<QKeyEvent*>(event);
    const int key = press->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (!SearchMissed()) OKBtnClick();
      return true;
    }
    if (key == Qt::Key_Backspace && !search_.empty()) {
      Search(search_.substr(0, search_.size() - 1));
      return true;
    }
    const std::string typed = ProgramText(press->text());
    const bool printable = typed.size() == 1 && static_cast<unsigned char>(typed[0]) >= 32 &&
                           !(press->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (printable) {
      Search(search_ + typed);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

std::string ShowPopList(const std::string& caption, const std::vector<std::string>& items) {
  TPopList dialog(caption, items, OwnerWindow(), CellPickSearch.Text, CellPickSearch.ListName);
  // A close by the frame or Esc leaves no choice.
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.PopResult();
}
