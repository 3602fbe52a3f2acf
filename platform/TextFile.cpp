#include "platform/TextFile.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/FileSys.h"

namespace {

// Unicode code points of bytes 0x80 to 0x9F; the rest of the range is Latin-1.
constexpr std::array<std::uint16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::uint32_t CodePointOf(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

int ByteOf(std::uint32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == cp) return static_cast<int>(0x80 + i);
  }
  return -1;
}

}  // namespace

std::vector<std::string> SplitTextLines(std::string_view bytes) {
  const std::vector<std::string_view> views = SplitTextLineViews(bytes);
  return std::vector<std::string>(views.begin(), views.end());
}

std::vector<std::string_view> SplitTextLineViews(std::string_view bytes) {
  if (!bytes.empty() && bytes.back() == '\x1A') bytes.remove_suffix(1);
  const auto lineEnds = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  // Each line costs far more than its line end: a file of nothing but line
  // ends would need many times its size.
  if (lineEnds > kMaxReadLines) throw FileError("more lines than any file the program writes");
  std::vector<std::string_view> lines;
  lines.reserve(lineEnds + 1);
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::size_t stop = end;
    if (stop > start && bytes[stop - 1] == '\r') --stop;
    lines.emplace_back(bytes.substr(start, stop - start));
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> ReadTextLines(const std::string& path) {
  const std::string bytes = ReadWholeFile(path);
  try {
    return SplitTextLines(bytes);
  } catch (const FileError& error) {
    throw FileError("Cannot read " + path + ": " + error.what());
  }
}

std::string JoinCrlfLines(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const auto& line : lines) size += line.size() + 2;
  std::string bytes;
  bytes.reserve(size);
  for (const auto& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

void WriteTextLines(const std::string& path, const std::vector<std::string>& lines, FileAccess access) {
  AtomicFileWriter::WriteWhole(path, JoinCrlfLines(lines), access);
}

void ChangeTextLines(const std::string& path, const std::function<bool(std::vector<std::string>& lines)>& change) {
  LockedFile file(path);
  std::vector<std::string> lines = SplitTextLines(file.ReadAll());
  if (change(lines)) file.Replace(JoinCrlfLines(lines));
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp1252(std::string_view text, char replacement) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    std::uint32_t cp = 0;
    std::size_t extra = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      cp = lead & 0x1F;
      extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      cp = lead & 0x0F;
      extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
      cp = lead & 0x07;
      extra = 3;
    } else {
      out += replacement;
      ++i;
      continue;
    }
    bool wellFormed = i + extra < text.size();
    for (std::size_t k = 1; wellFormed && k <= extra; ++k) {
      unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) wellFormed = false;
      else cp = (cp << 6) | (next & 0x3F);
    }
    if (!wellFormed) {
      out += replacement;
      ++i;
      continue;
    }
    int byte = ByteOf(cp);
    out += byte < 0 ? replacement : static_cast<char>(byte);
    i += extra + 1;
  }
  return out;
}
