// Printed PDF files read back by an independent reader (poppler's pdfinfo and
// pdftotext): the page count and the text of a page as laid out.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <string>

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
