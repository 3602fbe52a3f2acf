#include "shell/ClientBook.h"

#include <QApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "core/ClientTable.h"
#include "core/ClientTableTools.h"
#include "core/Common.h"
#include "core/Options.h"
#include "forms/QtText.h"
#include "platform/AsciiCase.h"
#include "output/email/MailReturn.h"
#include "platform/DbfTable.h"
#include "platform/Prompter.h"
#include "shell/HelpWindow.h"
#include "shell/Main.h"
#include "shell/CopyMoveDialog.h"

namespace {

// The grid's columns in order; those the folder's table lacks are left out.
constexpr const char* kGridColumns[] = {
    "CORP_NAME",  "YEAR_END",   kStatusDescrColumn, "PRP_STATUS", "FILE_NAME",  "UPDATED_BY", "UPDATED_DT",
    "UPDATED_TM", "PRINTED_BY", "PRINTED_DT",       "PRINTED_TM", "STREET",     "CITY",       "PROVINCE",
    "POSTAL",     "COUNTRY",    "COMPL_BY",         "COMPL_DT",   "COMPL_TM",   "DUE_DT",     "NOTES",
    "PAY_AMOUNT", "PAY_INVNO",  "PAY_TYPE",         "INV_AMOUNT", "PAY_DT",     "DUE_DATE",   "CORPTYPE"};

QString GridTitle(const std::string& column) {
  if (column == "PRP_STATUS") return QStringLiteral("STATUS");
  if (column == kStatusDescrColumn) return QStringLiteral("STATUS-DESCR");
  return QtText(column);
}

int GridWidth(const std::string& column) {
  if (column == "CORP_NAME") return 134;
  if (column == "YEAR_END") return 69;
  if (column == kStatusDescrColumn) return 121;
  return 0;
}

// The header band behind the title, the search and the buttons.
class GradientBand : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, QColor(0, 64, 128));
    gradient.setColorAt(1, QColor(166, 202, 240));
    painter.fillRect(rect(), gradient);
  }
};

}  // namespace

// --- the grid's model ---------------------------------------------------------------

TClientTableModel::TClientTableModel(ClientList& list, QObject* parent) : QAbstractTableModel(parent), list_(list) {}

void TClientTableModel::Reset() {
  beginResetModel();
  shown_.clear();
  for (const char* column : kGridColumns)
    if (int index = list_.ColumnIndex(column); index >= 0) shown_.push_back(index);
  endResetModel();
}

void TClientTableModel::RowChanged(int row) {
  emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int TClientTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !list_.IsOpen() ? 0 : static_cast<int>(list_.RowCount());
}

int TClientTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int TClientTableModel::ListColumn(int gridColumn) const {
  return gridColumn >= 0 && gridColumn < static_cast<int>(shown_.size()) ? shown_[static_cast<std::size_t>(gridColumn)]
                                                                           : -1;
}

QVariant TClientTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int column = ListColumn(index.column());
  if (role == Qt::DisplayRole) return QtText(list_.Value(static_cast<std::size_t>(index.row()), column));
  if (role == Qt::ForegroundRole && column >= 0 && list_.Columns()[static_cast<std::size_t>(column)] == "NOTES")
    return QColor(Qt::red);
  return {};
}

QVariant TClientTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return QAbstractTableModel::headerData(section, orientation, role);
  const int column = ListColumn(section);
  return column < 0 ? QVariant() : QVariant(GridTitle(list_.Columns()[static_cast<std::size_t>(column)]));
}

// --- the dialog -----------------------------------------------------------------------

TClientBook::TClientBook(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ClientBook"));
  setWindowTitle(QStringLiteral("Ostrel Clients"));
  resize(1000, 620);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);

  auto* band = new GradientBand(this);
  band->setObjectName(QStringLiteral("HeaderBand"));
  band->setStyleSheet(QStringLiteral("QLabel { color: white; }"));
  auto* bandRows = new QGridLayout(band);
  auto* title = new QLabel(QStringLiteral("Client Book"), band);
  QFont big = title->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 8);
  title->setFont(big);
  bandRows->addWidget(title, 0, 0, 1, 2);
  bandRows->addWidget(new QLabel(QStringLiteral("Search Name:"), band), 1, 0);
  SearchBox = new QLineEdit(band);
  SearchBox->setObjectName(QStringLiteral("SearchBox"));
  bandRows->addWidget(SearchBox, 1, 1);
  bandRows->addWidget(new QLabel(QStringLiteral("Directory:"), band), 2, 0);
  DataDirBox = new QLineEdit(band);
  DataDirBox->setObjectName(QStringLiteral("DataDirBox"));
  bandRows->addWidget(DataDirBox, 2, 1);
  SelectCurBtn = new QPushButton(QStringLiteral("Browse..."), band);
  SelectCurBtn->setObjectName(QStringLiteral("SelectCurBtn"));
  bandRows->addWidget(SelectCurBtn, 2, 2);
  auto* buttons = new QHBoxLayout;
  auto button = [band, buttons](const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromLatin1(caption), band);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  OpenBtn = button("OpenBtn", "Open ");
  PrintBtn = button("PrintBtn", "Print listing... ");
  DeleteBtn = button("DeleteBtn", "Delete...");
  EmailBtn = button("EmailBtn", "Email...");
  CopyMoveBtn = button("CopyMoveBtn", "Copy/Move..");
  HelpBtn = button("HelpBtn", "Help");
  CancelBtn = button("CancelBtn", "Cancel");
  SelectCurBtn->setAutoDefault(false);
  // "Print listing... " has no action.
  PrintBtn->hide();
  bandRows->addLayout(buttons, 3, 0, 1, 3);
  bandRows->setColumnStretch(1, 1);
  column->addWidget(band);

  auto* split = new QSplitter(Qt::Horizontal, this);
  model_ = new TClientTableModel(list_, this);
  clientGrid = new QTableView(split);
  clientGrid->setObjectName(QStringLiteral("clientGrid"));
  clientGrid->setModel(model_);
  clientGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  clientGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  clientGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  clientGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  clientGrid->verticalHeader()->setDefaultSectionSize(20);
  clientGrid->verticalHeader()->hide();
  clientGrid->setWordWrap(false);
  DetailTabs = new QTabWidget(split);
  DetailTabs->setObjectName(QStringLiteral("DetailTabs"));
  split->addWidget(clientGrid);
  split->addWidget(DetailTabs);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  column->addWidget(split, 1);

  connect(SearchBox, &QLineEdit::textChanged, this, [this] { SearchBoxChange(); });
  connect(DataDirBox, &QLineEdit::editingFinished, this, [this] { DataDirBoxExit(); });
  connect(SelectCurBtn, &QPushButton::clicked, this, [this] { SelectCurBtnClick(); });
  connect(OpenBtn, &QPushButton::clicked, this, [this] { OpenBtnClick(); });
  connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteBtnClick(); });
  connect(EmailBtn, &QPushButton::clicked, this, [this] { EmailBtnClick(); });
  connect(CopyMoveBtn, &QPushButton::clicked, this, [this] { CopyMoveBtnClick(); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
  connect(clientGrid, &QTableView::doubleClicked, this, [this] { OpenBtnClick(); });
  SearchBox->installEventFilter(this);
  clientGrid->installEventFilter(this);

  ShowReturns();
  BuildDetails(DetailTabs);
  connect(clientGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { ShowDetails(current.isValid() ? current.row() : -1); });
  ShowDetails(CurrentRow());
  SearchBox->setFocus();
}

TClientBook::~TClientBook() = default;

void TClientBook::BuildDetails(QTabWidget* tabs) {
  struct Box {
    const char* label;
    const char* field;
  };
  struct Group {
    const char* title;
    std::vector<Box> boxes;
  };
  auto page = [this, tabs](const QString& caption, const std::vector<Group>& groups) {
    auto* sheet = new QWidget(tabs);
    auto* rows = new QVBoxLayout(sheet);
    for (const Group& group : groups) {
      auto* frame = new QGroupBox(QString::fromLatin1(group.title), sheet);
      auto* form = new QFormLayout(frame);
      for (const Box& b : group.boxes) {
        if (list_.ColumnIndex(b.field) < 0) continue;
        auto* box = new QLineEdit(frame);
        box->setObjectName(QStringLiteral("Detail_") + QString::fromLatin1(b.field));
        box->setFrame(false);
        // The file name is the row's key and the status name is calculated.
        if (SameTextNoCase(b.field, "FILE_NAME") || SameTextNoCase(b.field, kStatusDescrColumn))
          box->setReadOnly(true);
        form->addRow(QString::fromLatin1(b.label), box);
        details_.push_back({box, b.field});
      }
      rows->addWidget(frame);
    }
    rows->addStretch(1);
    tabs->addTab(sheet, caption);
  };
  page(QStringLiteral("Identification"),
       {{"Name", {{"Corp. Name", "CORP_NAME"}, {"Account", "ACCOUNT"}, {"Year end", "YEAR_END"},
                  {"File Name", "FILE_NAME"}}},
        {"Phone", {{"Contact", "CONTACT"}, {"Area code", "AREA"}, {"Phone", "PHONE"}, {"Fax", "FAX"}}},
        {"Address", {{"Street", "STREET"}, {"City", "CITY"}, {"Province", "PROVINCE"}, {"PostalCode", "POSTAL"}}},
        {"Notes", {{"Notes", "NOTES"}}}});
  page(QStringLiteral("Return Status"),
       {{"Preparation progress",
         {{"Status", kStatusDescrColumn},
          {"Created by", "CREATED_BY"},
          {"Created date", "CREATED_DT"},
          {"Created time", "CREATED_TM"},
          {"Last Update by", "UPDATED_BY"},
          {"Last Update date", "UPDATED_DT"},
          {"Last Update time", "UPDATED_TM"},
          {"Printed by", "PRINTED_BY"},
          {"Printed date", "PRINTED_DT"},
          {"Printed time", "PRINTED_TM"}}},
        {"Invoice Info", {{"Invoice Amount ($)", "INV_AMOUNT"}, {"Date Paid", "PAY_DT"}}}});
}

QLineEdit* TClientBook::DetailBox(const std::string& field) const {
  for (const Detail& d : details_)
    if (SameTextNoCase(d.field, field)) return d.box;
  return nullptr;
}

int TClientBook::CurrentRow() const {
  QModelIndex current = clientGrid->currentIndex();
  return current.isValid() ? current.row() : -1;
}

std::string TClientBook::FileOfRow(int row) const {
  return row < 0 ? std::string() : list_.Value(static_cast<std::size_t>(row), "FILE_NAME");
}

void TClientBook::SelectRow(int row) {
  if (row < 0 || row >= model_->rowCount()) return;
  QModelIndex index = model_->index(row, 0);
  clientGrid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  clientGrid->scrollTo(index);
}

void TClientBook::ShowDetails(int row) {
  PostDetails();
  detailRow_ = row;
  for (const Detail& d : details_) {
    d.box->setText(row < 0 ? QString() : QtText(list_.Value(static_cast<std::size_t>(row), d.field)));
    d.box->setModified(false);
    d.box->setEnabled(row >= 0);
  }
}

void TClientBook::PostDetails() {
  if (detailRow_ < 0 || !list_.IsOpen() || detailRow_ >= static_cast<int>(list_.RowCount())) return;
  bool posted = false;
  for (const Detail& d : details_) {
    if (!d.box->isModified()) continue;
    d.box->setModified(false);
    posted = true;
    try {
      if (!list_.PostEdit(static_cast<std::size_t>(detailRow_), d.field, ProgramText(d.box->text())))
        ShowMessage("The row of " + FileOfRow(detailRow_) + " is no longer in the client table; " + d.field +
                    " was not saved");
    } catch (const std::exception& e) {
      ShowMessage(std::string(d.field) + " was not saved: " + e.what());
    }
  }
  if (posted) model_->RowChanged(detailRow_);
}

void TClientBook::ShowReturns() {
  detailRow_ = -1;
  list_.Close();
  try {
    list_.Open(OptionValues.Dir_Cur);
  } catch (const std::exception& e) {
    ShowMessage(e.what());
  }
  DataDirBox->setText(QtText(OptionValues.Dir_Cur));
  model_->Reset();
  // The design widths are for a narrower font: scaled to this one, and a
  // whole date always fits.
  const QFontMetrics metrics(clientGrid->font());
  const double scale = std::max(1.0, metrics.averageCharWidth() / 5.0);
  const int dateWidth = metrics.horizontalAdvance(QStringLiteral("2014-12-31")) + 12;
  for (int i = 0; i < model_->columnCount(); ++i) {
    const std::string& column = list_.Columns()[static_cast<std::size_t>(model_->ListColumn(i))];
    if (int width = GridWidth(column))
      clientGrid->setColumnWidth(i, std::max(static_cast<int>(width * scale), column == "YEAR_END" ? dateWidth : 0));
  }
  if (list_.RowCount() > 0) SelectRow(0);
  else ShowMessage("DataBase is empty. Press Cancel");
}

void TClientBook::SearchBoxChange() {
  if (list_.RowCount() == 0) return;
  std::size_t row = list_.FindNearest(ProgramText(SearchBox->text()));
  SelectRow(static_cast<int>(std::min(row, list_.RowCount() - 1)));
}

void TClientBook::DataDirBoxExit() {
  const std::string folder = AllTrim(ProgramText(DataDirBox->text()));
  if (folder == OptionValues.Dir_Cur) return;
  if (!CheckDataFolder(folder)) {
    DataDirBox->setText(QtText(OptionValues.Dir_Cur));
    return;
  }
  PostDetails();
  // What an interrupted restore or rebuild left there is dealt with first.
  TidyDataFolder(folder);
  // The current folder changes only once its table could be read.
  try {
    list_.Open(folder);
  } catch (const std::exception& e) {
    QApplication::beep();
    ShowMessage(e.what());
    DataDirBox->setText(QtText(OptionValues.Dir_Cur));
    return;
  }
  OptionValues.Dir_Cur = folder;
  detailRow_ = -1;
  model_->Reset();
  if (list_.RowCount() > 0) SelectRow(0);
  ShowDetails(CurrentRow());
}

void TClientBook::SelectCurBtnClick() {
  const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("Select a folder:"), DataDirBox->text());
  if (chosen.isEmpty()) return;
  DataDirBox->setText(chosen);
  DataDirBoxExit();
  SearchBox->setFocus();
}

void TClientBook::OpenBtnClick() {
  PostDetails();
  TMainForm* main = MainForm();
  if (!main) return;
  const std::string folder = AllTrim(ProgramText(DataDirBox->text()));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  int ret = main->OpenClientBookReturn(folder, FileOfRow(CurrentRow()));
  QApplication::restoreOverrideCursor();
  if (ret != 0) accept();
}

void TClientBook::DeleteBtnClick() {
  const int row = CurrentRow();
  const std::string file = FileOfRow(row);
  if (file.empty()) return;
  PostDetails();
  if (!UserPrompt().AskYesNo(list_.Value(static_cast<std::size_t>(row), "CORP_NAME") + "\n" + "Delete?")) return;
  try {
    detailRow_ = -1;
    list_.DeleteRow(static_cast<std::size_t>(row));
  } catch (const std::exception& e) {
    ShowMessage(e.what());
  }
  model_->Reset();
  SelectRow(std::min(row, model_->rowCount() - 1));
  ShowDetails(CurrentRow());
}

void TClientBook::EmailBtnClick() {
  const std::string file = FileOfRow(CurrentRow());
  const std::string folder = AllTrim(ProgramText(DataDirBox->text()));
  std::vector<std::string> lines;
  for (const std::string& line : EmailChoiceLines())
    if (int choice = EmailChoiceOf(line); choice >= 1 && choice <= 4) lines.push_back(line);
  const int choice = EmailChoiceOf(UserPrompt().PickList("Double click on item 1, 2, 3 or 4", lines));
  if (choice < 1 || choice > 4) {
    UserPrompt().TimedMessage("Invalid selection", 1200);
    return;
  }
  PostDetails();
  EmailReturnFile(choice, folder, file);
}

void TClientBook::CopyMoveBtnClick() {
  const int row = CurrentRow();
  if (row < 0) return;
  PostDetails();
  const std::string name = list_.Value(static_cast<std::size_t>(row), "CORP_NAME");
  bool done = ShowCopyMoveDialog(FileOfRow(row), AllTrim(ProgramText(DataDirBox->text())), name, this);
  ShowMessage(done ? "Done" : "Failed!");
}

void TClientBook::HelpBtnClick() { ShowHelpTopic(kProgramHelp, "Open_Return_by_Name"); }

void TClientBook::CancelBtnClick() { reject(); }

void TClientBook::done(int result) {
  // An edit in a detail box is kept however the book closes.
  PostDetails();
  QDialog::done(result);
}

bool TClientBook::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == SearchBox || watched == clientGrid) && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      OpenBtnClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void ShowClientBook(QWidget* parent) {
  TClientBook book(parent);
  book.exec();
}
