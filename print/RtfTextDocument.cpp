#include "print/RtfTextDocument.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

#include "core/Hooks.h"
#include "output/letters/LetterMerge.h"
#include "platform/Prompter.h"
#include "platform/FileSys.h"

namespace {

constexpr double kTwipsPerPixel = 15.0;  // at 96 dots an inch

QTextCharFormat CharFormatOf(const RtfFormat& f, const QTextDocument& document) {
  QTextCharFormat cf;
  cf.setFontWeight(f.Bold ? QFont::Bold : QFont::Normal);
  cf.setFontItalic(f.Italic);
  cf.setFontUnderline(f.Underline);
  cf.setFontPointSize(f.HalfPoints / 2.0);
  cf.setFontFamilies({f.Font.empty() ? document.defaultFont().family() : QString::fromStdString(f.Font)});
  if (f.Colour != kAutoColour)
    cf.setForeground(QColor(static_cast<int>((f.Colour >> 16) & 255), static_cast<int>((f.Colour >> 8) & 255),
                            static_cast<int>(f.Colour & 255)));
  return cf;
}

Qt::Alignment QtAlign(RtfAlign a) {
  switch (a) {
    case RtfAlign::Centre: return Qt::AlignHCenter;
    case RtfAlign::Right: return Qt::AlignRight;
    case RtfAlign::Justify: return Qt::AlignJustify;
    default: return Qt::AlignLeft;
  }
}

RtfAlign ModelAlign(Qt::Alignment a) {
  if (a & Qt::AlignHCenter) return RtfAlign::Centre;
  if (a & Qt::AlignRight) return RtfAlign::Right;
  if (a & Qt::AlignJustify) return RtfAlign::Justify;
  return RtfAlign::Left;
}

RtfFormat ModelFormat(const QTextCharFormat& cf, const QTextDocument& document) {
  RtfFormat f;
  f.Bold = cf.fontWeight() >= QFont::DemiBold;
  f.Italic = cf.fontItalic();
  f.Underline = cf.fontUnderline();
  double points = cf.fontPointSize() > 0 ? cf.fontPointSize() : document.defaultFont().pointSizeF();
  f.HalfPoints = points > 0 ? static_cast<int>(points * 2 + 0.5) : 24;
  QStringList families = cf.fontFamilies().toStringList();
  if (!families.isEmpty() && families.front() != document.defaultFont().family()) f.Font = families.front().toStdString();
  if (cf.hasProperty(QTextFormat::ForegroundBrush) && cf.foreground().style() != Qt::NoBrush) {
    QColor c = cf.foreground().color();
    f.Colour = (static_cast<std::uint32_t>(c.red()) << 16) | (static_cast<std::uint32_t>(c.green()) << 8) |
               static_cast<std::uint32_t>(c.blue());
  }
  return f;
}

}  // namespace

void RtfToTextDocument(const RtfDocument& model, QTextDocument& document) {
  document.clear();
  QTextCursor cursor(&document);
  int pictures = 0;
  for (std::size_t p = 0; p < model.Paragraphs.size(); ++p) {
    const RtfParagraph& para = model.Paragraphs[p];
    QTextBlockFormat bf;
    bf.setAlignment(QtAlign(para.Align));
    if (para.PageBreakBefore) bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (p == 0) cursor.setBlockFormat(bf);
    else cursor.insertBlock(bf);
    for (const RtfRun& run : para.Runs) {
      QTextCharFormat cf = CharFormatOf(run.Format, document);
      if (!run.Picture) {
        QString text = QString::fromUtf8(run.Text.data(), static_cast<qsizetype>(run.Text.size()));
        text.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
        cursor.insertText(text, cf);
        continue;
      }
      QImage image;
      if (run.Picture->Kind != RtfPictureKind::Metafile)
        image.loadFromData(reinterpret_cast<const uchar*>(run.Picture->Data.data()),
                           static_cast<int>(run.Picture->Data.size()));
      if (image.isNull()) {
        cursor.insertText(QStringLiteral("[Picture]"), cf);
        continue;
      }
      QUrl name(QStringLiteral("rtfpicture:%1").arg(++pictures));
      document.addResource(QTextDocument::ImageResource, name, image);
      QTextImageFormat imf;
      imf.setName(name.toString());
      if (run.Picture->WidthTwips > 0) imf.setWidth(run.Picture->WidthTwips / kTwipsPerPixel);
      if (run.Picture->HeightTwips > 0) imf.setHeight(run.Picture->HeightTwips / kTwipsPerPixel);
      cursor.insertImage(imf);
    }
  }
}

RtfDocument RtfFromTextDocument(const QTextDocument& document) {
  RtfDocument model;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    RtfParagraph para;
    para.Align = ModelAlign(block.blockFormat().alignment());
    para.PageBreakBefore = block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      RtfFormat f = ModelFormat(fragment.charFormat(), document);
      if (fragment.charFormat().isImageFormat()) {
        QTextImageFormat imf = fragment.charFormat().toImageFormat();
        QImage image = document.resource(QTextDocument::ImageResource, QUrl(imf.name())).value<QImage>();
        if (image.isNull()) continue;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        RtfPicture pic;
        pic.Kind = RtfPictureKind::Png;
        pic.Data.assign(png.constData(), static_cast<std::size_t>(png.size()));
        if (imf.width() > 0) pic.WidthTwips = static_cast<int>(imf.width() * kTwipsPerPixel + 0.5);
        if (imf.height() > 0) pic.HeightTwips = static_cast<int>(imf.height() * kTwipsPerPixel + 0.5);
        RtfRun run;
        run.Format = f;
        run.Picture = std::move(pic);
        AppendRun(para, std::move(run));
        continue;
      }
      QString text = fragment.text();
      text.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
      QByteArray utf8 = text.toUtf8();
      AppendRun(para, RtfRun{std::string(utf8.constData(), static_cast<std::size_t>(utf8.size())), f, std::nullopt});
    }
    model.Paragraphs.push_back(std::move(para));
  }
  // An empty document has one empty block: no paragraph at all.
  if (model.Paragraphs.size() == 1 && model.Paragraphs[0].Runs.empty() && !model.Paragraphs[0].PageBreakBefore)
    model.Paragraphs.clear();
  return model;
}

void ShowInterpretedRichData(TMyChild*, QTextEdit* richEdit, const std::string& key, int ret) {
  if (!richEdit || !IsLetterForm(key)) return;
  std::string path;
  try {
    path = GetLetterTemplateFile(ret, key);
  } catch (const std::exception& e) {
    ShowMessage(e.what());
    return;
  }
  if (path.empty() || !FileExists(path)) return;
  RtfDocument letter;
  MergeLetterTemplate(ret, path, letter);
  richEdit->setUpdatesEnabled(false);
  RtfToTextDocument(letter, *richEdit->document());
  richEdit->setUpdatesEnabled(true);
}

bool MergedLetterDocument(int ret, const std::string& key, QTextDocument& document) {
  if (!IsLetterForm(key)) return false;
  std::string path;
  try {
    path = GetLetterTemplateFile(ret, key);
  } catch (const std::exception& e) {
    ShowMessage(e.what());
    return false;
  }
  if (path.empty()) return false;  // ALETTER before a covering letter was chosen: the page alone
  RtfDocument letter;
  if (!FileExists(path)) {
    ShowMessage("Template " + path + " was not found");
    return false;
  }
  MergeLetterTemplate(ret, path, letter);
  RtfToTextDocument(letter, document);
  return true;
}
