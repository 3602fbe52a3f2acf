// Printed PDF files read back by an independent reader (poppler's pdfinfo and
// pdftotext): the page count and the text of a page as laid out.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <string>
#include <vector>

inline QString RunPdfReader(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// -1 when the file is not a PDF the reader understands.
inline int PdfPageCount(const std::string& pdf) {
  QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
  auto m = re.match(RunPdfReader(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)}));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Page counted from 1; 0 for every page.
inline std::string PdfPageText(const std::string& pdf, int page = 0) {
  QStringList args{QStringLiteral("-layout")};
  if (page > 0) args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
  args << QString::fromStdString(pdf) << QStringLiteral("-");
  return RunPdfReader(QStringLiteral("pdftotext"), args).toStdString();
}

// How many times `word` appears in `text`.
inline int Occurrences(const std::string& text, const std::string& word) {
  int n = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++n;
  return n;
}

// A word as the reader places it: its page (from 0) and its box in points
// from the page's top left corner.
struct PdfWord {
  int page;
  double xMin, yMin, xMax, yMax;
  std::string text;
};

inline std::vector<PdfWord> PdfWords(const std::string& pdf) {
  QString html = RunPdfReader(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QString::fromStdString(pdf),
                                                            QStringLiteral("-")});
  std::vector<PdfWord> words;
  int page = -1;
  QRegularExpression re(QStringLiteral(
      "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
  for (auto it = re.globalMatch(html); it.hasNext();) {
    auto m = it.next();
    if (m.captured(0) == QStringLiteral("<page ")) {
      ++page;
      continue;
    }
    QString text = m.captured(5);
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'")).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4).toDouble(), text.toStdString()});
  }
  return words;
}
