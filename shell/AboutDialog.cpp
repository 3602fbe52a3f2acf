#include "shell/AboutDialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Options.h"
#include "core/UpdateSchedule.h"
#include "forms/QtText.h"
#include "shell/Logon.h"

namespace {

QLabel* Named(const char* name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

}  // namespace

TAbout::TAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("About"));
  setWindowTitle(QStringLiteral("About"));
  auto* column = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  auto* icon = new QLabel(this);
  icon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
  top->addWidget(icon);
  auto* product = Named("ProductName", QStringLiteral("<b>Dalvenor Ostrel</b><sup>TM</sup>"), this);
  QFont font = product->font();
  font.setPointSize(font.pointSize() + 8);
  product->setFont(font);
  top->addWidget(product, 1);
  column->addLayout(top);

  TaxYearLbl = Named("TaxYearLbl", QStringLiteral("Tax Year: 2014"), this);
  ReleaseLbl = Named("ReleaseLbl", QStringLiteral("Release: 1.0"), this);
  UpdatedLbl = Named("UpdatedLbl", QStringLiteral("Updated: ") + QString::fromLatin1(kReleaseDate), this);
  column->addWidget(TaxYearLbl);
  column->addWidget(ReleaseLbl);
  column->addWidget(UpdatedLbl);

  auto* check = new QHBoxLayout;
  check->addWidget(new QLabel(QStringLiteral("Last time you checked for a program update:"), this));
  const std::string last = ReadLastUpdCheck();
  LastUpdCheckLbl = Named("LastUpdCheckLbl", last.empty() ? QStringLiteral("Never") : QtText(last), this);
  LastUpdCheckLbl->setStyleSheet(QStringLiteral("font-weight: bold;"));
  check->addWidget(LastUpdCheckLbl, 1);
  column->addLayout(check);

  // Contacts the practice has set; none is invented.
  auto* contacts = new QGridLayout;
  int row = 0;
  if (!OptionValues.WebSiteAddress.empty()) {
    contacts->addWidget(new QLabel(QStringLiteral("Web site:"), this), row, 0);
    contacts->addWidget(Named("WebSiteLbl", QtText(OptionValues.WebSiteAddress), this), row++, 1);
  }
  if (!OptionValues.SupportEMail.empty()) {
    contacts->addWidget(new QLabel(QStringLiteral("Support:"), this), row, 0);
    contacts->addWidget(Named("SupportLbl", QtText(OptionValues.SupportEMail), this), row++, 1);
  }
  column->addLayout(contacts);

  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OKButton);
  column->addLayout(buttons);
  column->setSizeConstraint(QLayout::SetFixedSize);
}
