// The totals strip below a return window's pages: five amounts of the
// return, each a panel's caption with its name on a label inside.
#pragma once

#include <QFrame>

class TPanel;
class TkxLabel;

class TMonitorFrame : public QFrame {
  Q_OBJECT

 public:
  explicit TMonitorFrame(QWidget* parent = nullptr);

  TPanel* TotIncPanel;
  TkxLabel* NetIncLabel;
  TPanel* BalancePanel;
  TkxLabel* BalanceLbl;
  TPanel* TotIncBfrPanel;
  TkxLabel* TxblIncPanelLbl;
  TPanel* NetIncAftPanel;
  TkxLabel* AlbPaylbl;
  TPanel* TxblIncPanel;
  TkxLabel* OntPaylbl;
};
