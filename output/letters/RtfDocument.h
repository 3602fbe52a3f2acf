// Rich text of the letters: a small model (paragraphs of formatted runs and
// pictures) with a reader and a writer for the part of RTF the letters use.
// Texts in the model are UTF-8, because a letter may hold characters that
// Windows-1252 has no byte for; the writer gives them back as \uN.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::uint32_t kAutoColour = 0xFF000000;  // the reader's default colour

struct RtfFormat {
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  int HalfPoints = 24;                 // \fsN: 12 points
  std::string Font;                    // empty: the document's default
  std::uint32_t Colour = kAutoColour;  // 0xRRGGBB
  bool operator==(const RtfFormat&) const = default;
};

enum class RtfPictureKind { Png, Jpeg, Metafile };

struct RtfPicture {
  RtfPictureKind Kind = RtfPictureKind::Png;
  std::string Data;        // the file's bytes (a metafile's too, kept for writing back)
  std::string MetaTag;     // for a metafile, the control word that named it
  int WidthTwips = 0;      // the size asked for (\picwgoal, \pichgoal); 0: the picture's own
  int HeightTwips = 0;
  bool operator==(const RtfPicture&) const = default;
};

// Text (with '\n' for a line break and '\t' for a tab) or one picture.
struct RtfRun {
  std::string Text;
  RtfFormat Format;
  std::optional<RtfPicture> Picture;
  bool operator==(const RtfRun&) const = default;
};

enum class RtfAlign { Left, Centre, Right, Justify };

struct RtfParagraph {
  RtfAlign Align = RtfAlign::Left;
  bool PageBreakBefore = false;
  std::vector<RtfRun> Runs;
  bool operator==(const RtfParagraph&) const = default;
};

struct RtfDocument {
  std::vector<RtfParagraph> Paragraphs;
  bool operator==(const RtfDocument&) const = default;
  // The words, paragraphs joined by '\n' (pictures leave nothing).
  std::string PlainText() const;
};

// Adds the run to the paragraph, joined to the last one when both are text of
// the same format, so that one model has one shape.
void AppendRun(RtfParagraph& paragraph, RtfRun run);

// Reads RTF bytes: what it does not know it skips, and text that is not RTF
// at all reads as plain lines; only plain text of more lines than any file
// the program reads (kMaxReadLines) throws FileError.
RtfDocument ReadRtf(std::string_view bytes);
// RTF of the model, read back by ReadRtf as the same model.
std::string WriteRtf(const RtfDocument& document);

// Plain text as a document: one paragraph a line, no formatting.
RtfDocument RtfFromPlainText(std::string_view utf8Text);
