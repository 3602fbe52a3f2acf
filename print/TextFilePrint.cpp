#include "print/TextFilePrint.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <vector>

#include "forms/QtText.h"
#include "print/PrintDocument.h"
#include "platform/TextFile.h"

namespace {

struct Listing {
  PrintDocument& doc;
  int u = 0, v = 0;  // a 614th of the page's width, a 1000th of its height (in tenths)
  int pageNo = 0;

  void Write(int lineNo, const std::string& text) {
    QPainter& p = doc.Painter();
    p.drawText(QPoint(3 * u, lineNo * 15 * v / 10 + p.fontMetrics().ascent()), QtText(text));
  }

  bool Header(const std::string& title, const std::string& subtitle, const std::string& heading) {
    if (!doc.BeginPage(false)) return false;
    ++pageNo;
    QPainter& p = doc.Painter();
    if (pageNo == 1) {
      const QRect page = doc.Device().pageLayout().fullRectPixels(doc.Device().logicalDpiX());
      u = page.width() * 10 / 614;
      v = page.height() * 10 / 1000;
    }
    p.setPen(Qt::black);
    QFont arial(QStringLiteral("Arial"), 10);
    arial.setBold(true);
    p.setFont(arial);
    Write(1, title + " Page: " + std::to_string(pageNo));
    QFont courier(QStringLiteral("Courier New"), 8);
    courier.setStyleHint(QFont::Monospace);
    courier.setBold(true);
    p.setFont(courier);
    Write(3, subtitle);
    Write(4, heading);
    return true;
  }
};

}  // namespace

bool PrintTextFile(const std::string& file, const std::string& title, const std::string& subtitle,
                   const std::string& heading, PrintDocument& doc) {
  std::vector<std::string> lines = ReadTextLines(file);
  if (lines.empty()) lines.emplace_back();  // the file is read at least once
  Listing listing{doc};
  if (!listing.Header(title, subtitle, heading)) return false;
  int lineNo = kTextFirstLine;
  for (std::string& line : lines) {
    if (lineNo > kTextLastLine) {
      if (!listing.Header(title, subtitle, heading)) return false;
      lineNo = kTextFirstLine;
    }
    if (line.size() > 255) line.resize(255);
    listing.Write(lineNo++, line);
  }
  return true;
}
