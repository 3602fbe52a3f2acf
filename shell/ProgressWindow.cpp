#include "shell/ProgressWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/QtText.h"

TProgress* Progress = nullptr;

namespace {


}  // namespace

TProgress::TProgress(QWidget* parent) : QDialog(parent) {
  setObjectName("Progress");
  setWindowTitle("Progress");
  setModal(false);

  auto* texts = new QGridLayout;
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    labels_[i] = new QLabel(this);
    labels_[i]->setObjectName(QString("Label%1").arg(i + 1));
    // Pairs of caption and value, one pair a row.
    texts->addWidget(labels_[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
  }
  Label1 = labels_[0];
  Label2 = labels_[1];
  Label3 = labels_[2];
  Label4 = labels_[3];
  Label5 = labels_[4];
  Label6 = labels_[5];
  texts->setColumnStretch(1, 1);

  keyList = new QListWidget(this);
  keyList->setObjectName("keyList");
  Gauge1 = new QProgressBar(this);
  Gauge1->setObjectName("Gauge1");
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);

  PauseBtn = new QPushButton("Pause", this);
  PauseBtn->setObjectName("PauseBtn");
  abortBtn = new QPushButton("Abort", this);
  abortBtn->setObjectName("abortBtn");
  // Enter must not press a button by accident during a long run.
  PauseBtn->setAutoDefault(false);
  abortBtn->setAutoDefault(false);
  connect(PauseBtn, &QPushButton::clicked, this, [this] { PauseBtnClick(); });
  connect(abortBtn, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(PauseBtn);
  buttons->addWidget(abortBtn);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(texts);
  layout->addWidget(keyList, 1);
  layout->addWidget(Gauge1);
  layout->addWidget(ProgressBar1);
  layout->addLayout(buttons);
  resize(420, 320);
}

void TProgress::SetLabel(int index, const std::string& text) {
  if (index < 1 || index > static_cast<int>(labels_.size())) return;
  labels_[static_cast<std::size_t>(index - 1)]->setText(QtText(text));
}

void TProgress::SetCaption(const std::string& text) { setWindowTitle(QtText(text)); }

void TProgress::ResetRequests() {
  abortRequested_ = false;
  pauseRequested_ = false;
}

void TProgress::BitBtn1Click() {
  abortRequested_ = true;
  if (OnAbort) OnAbort();
  hide();
}

void TProgress::PauseBtnClick() {
  pauseRequested_ = true;
  if (OnPause) OnPause();
}

void TProgress::closeEvent(QCloseEvent* event) {
  // The window system's close button; the run closing the window is not a
  // request to stop.
  if (event->spontaneous() && !abortRequested_) {
    abortRequested_ = true;
    if (OnAbort) OnAbort();
  }
  // QDialog would turn every close into a reject, which here means Abort.
  event->accept();
}

void TProgress::reject() { BitBtn1Click(); }
