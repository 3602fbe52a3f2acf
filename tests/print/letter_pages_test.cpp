// The letters' model on Qt's text document, and a letter page printed to PDF.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QTextDocument>
#include <cctype>
#include <string>

#include "core/DatesAndIds.h"
#include "print/RtfTextDocument.h"
#include "platform/TextFile.h"
#include "support/PdfRead.h"
#include "support/TempDir.h"
#include "support/TestFolders.h"

namespace {

TEST(RtfTextDocument, TheModelSurvivesTheTextDocument) {
  RtfDocument model = ReadRtf(
      R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1 Courier New;}}{\colortbl ;\red0\green0\blue255;})"
      R"(\qc {\b\fs32 Title}\par\pard Caf\'e9 {\i\cf1 blue} {\f1\ul mono}\line next\tab x\par\page\qr Last\par})");
  QTextDocument document;
  RtfToTextDocument(model, document);
  EXPECT_EQ(document.toPlainText().toStdString(), "Title\nCafé blue mono\nnext\tx\nLast");
  EXPECT_TRUE(RtfFromTextDocument(document) == model);
}

TEST(RtfTextDocument, PicturesBecomeImagesAndComeBackAsPng) {
  QImage image(30, 20, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  RtfDocument model;
  model.Paragraphs.emplace_back();
  RtfRun run;
  run.Picture = RtfPicture{RtfPictureKind::Png, std::string(png.constData(), static_cast<std::size_t>(png.size())), "", 600, 300};
  model.Paragraphs[0].Runs.push_back(run);
  RtfRun metafile;
  metafile.Picture = RtfPicture{RtfPictureKind::Metafile, "\x01\x02", "wmetafile8", 0, 0};
  model.Paragraphs[0].Runs.push_back(metafile);

  QTextDocument document;
  RtfToTextDocument(model, document);
  EXPECT_TRUE(document.toPlainText().contains(QStringLiteral("[Picture]")));
  RtfDocument back = RtfFromTextDocument(document);
  ASSERT_FALSE(back.Paragraphs.empty());
  ASSERT_TRUE(back.Paragraphs[0].Runs.at(0).Picture);
  const RtfPicture& pic = *back.Paragraphs[0].Runs[0].Picture;
  EXPECT_EQ(pic.Kind, RtfPictureKind::Png);
  EXPECT_EQ(pic.WidthTwips, 600);
  EXPECT_EQ(pic.HeightTwips, 300);
  QImage again;
  ASSERT_TRUE(again.loadFromData(reinterpret_cast<const uchar*>(pic.Data.data()), static_cast<int>(pic.Data.size())));
  EXPECT_EQ(again.size(), QSize(30, 20));
}

// The client letter page falls back on the paper-filed letter, merged with the
// return as it prints.
TEST(LetterPages, TheClientLetterPrintsMergedWithTheReturn) {
  TempDir work;
  std::string out = work.File("letter.pdf");
  QProcess tool;
  tool.start(QStringLiteral(OSTREL_TOOLS_DIR "/printpdf"),
             {QString::fromStdString(StagedProgram()), QStringLiteral(OSTREL_FIXTURES_DIR "/returns/testamentary_interest.t14"),
              QString::fromStdString(out), "CLETTER"});
  ASSERT_TRUE(tool.waitForFinished(60000));
  ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  std::string text = PdfPageText(out);
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_NE(lower.find("return of maple"), std::string::npos) << text;  // proper case by the option
  EXPECT_NE(text.find(Cp1252ToUtf8(LongDateText(Today()))), std::string::npos) << text;
  EXPECT_NE(text.find("$1,002.50"), std::string::npos) << text;
  EXPECT_EQ(text.find("[Client"), std::string::npos) << text;
}

}  // namespace
