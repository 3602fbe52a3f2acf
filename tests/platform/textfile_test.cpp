#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/FileSys.h"
#include "platform/TextFile.h"
#include "support/TempDir.h"

namespace {

TEST(TextFileTest, LinesSplitOnCrlfOrLfAndKeepTheirLength) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"crlf", "a\r\nb\r\n", {"a", "b"}},
      {"lf", "a\nb\n", {"a", "b"}},
      {"no final end", "a\r\nb", {"a", "b"}},
      {"empty lines kept", "a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"end-of-file mark", "a\r\n\x1A", {"a"}},
      {"empty file", "", {}},
      {"lone CR stays in the line", "a\rb\n", {"a\rb"}},
      {"long line", std::string(5000, 'x') + "\r\n", {std::string(5000, 'x')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SplitTextLines(c.bytes), c.lines);
  }
}

TEST(TextFileTest, WrittenWithCrlfAndReadBackWhole) {
  TempDir dir;
  std::vector<std::string> lines = {"Caf\xE9 \x80 5", "", std::string(300, 'y')};
  WriteTextLines(dir.File("list.d"), lines);
  EXPECT_EQ(ReadBytes(dir.File("list.d")), "Caf\xE9 \x80 5\r\n\r\n" + std::string(300, 'y') + "\r\n");
  EXPECT_EQ(ReadTextLines(dir.File("list.d")), lines);
}

TEST(TextFileTest, ReadingAMissingFileNamesIt) {
  TempDir dir;
  try {
    ReadTextLines(dir.File("absent.txt"));
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("absent.txt"), std::string::npos);
  }
}

// A file of bare line ends costs a line each: past the bound it is refused
// before a line is made, and the message names the file.
TEST(TextFileTest, LinesAreBoundedAsWellAsBytes) {
  const std::string atLimit(kMaxReadLines, '\n');
  EXPECT_EQ(SplitTextLineViews(atLimit).size(), kMaxReadLines);
  EXPECT_THROW(SplitTextLineViews(atLimit + "\n"), FileError);
  EXPECT_THROW(SplitTextLines(atLimit + "x\r\n"), FileError);

  TempDir dir;
  WriteBytes(dir.File("ends.txt"), atLimit + "\r\n");
  try {
    ReadTextLines(dir.File("ends.txt"));
    ADD_FAILURE() << "a file of line ends past the bound was read";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find(dir.File("ends.txt") + ": more lines than"), std::string::npos) << e.what();
  }
}

TEST(Cp1252Test, EveryByteSurvivesTheRoundTripThroughUtf8) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252Test, KnownCharacters) {
  EXPECT_EQ(Cp1252ToUtf8("\xE9"), "\xC3\xA9");        // e acute
  EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");    // euro sign
  EXPECT_EQ(Utf8ToCp1252("\xE2\x80\x99"), "\x92");    // right single quote
  EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD"), "?");       // not in the code page
  EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");             // cut short
  EXPECT_EQ(Utf8ToCp1252("\xFF" "b"), "?b");          // not UTF-8
}

TEST(FileSysTest, FilesAreFoundWithoutRegardToCase) {
  TempDir dir;
  WriteBytes(dir.File("OstrelSCR.DBF"), "x");
  auto found = FindFileNoCase(dir.Path(), "ostrelscr.dbf");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, dir.File("OstrelSCR.DBF"));
  EXPECT_FALSE(FindFileNoCase(dir.Path(), "other.dbf").has_value());
  EXPECT_FALSE(FindFileNoCase(dir.File("nofolder"), "x").has_value());
  EXPECT_EQ(ResolveFileNoCase(dir.Path(), "NEW.TXT"), dir.File("NEW.TXT"));
  EXPECT_EQ(ResolveFileNoCase(dir.Path(), "OSTRELSCR.dbf"), dir.File("OstrelSCR.DBF"));
}

TEST(FileSysTest, AtomicReplaceLeavesTheOldFileWhenItFails) {
  TempDir dir;
  WriteBytes(dir.File("a.txt"), "old");
  ReplaceFileAtomically(dir.File("a.txt"), "new");
  EXPECT_EQ(ReadBytes(dir.File("a.txt")), "new");

  // A target that is a folder cannot be replaced by a file: the rename fails.
  std::filesystem::create_directory(dir.File("folder"));
  WriteBytes(dir.File("folder/keep"), "k");
  EXPECT_THROW(ReplaceFileAtomically(dir.File("folder"), "x"), FileError);
  EXPECT_EQ(ReadBytes(dir.File("folder/keep")), "k");
  // No temporary file is left behind.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++entries;
  EXPECT_EQ(entries, 2);

  EXPECT_THROW(ReplaceFileAtomically(dir.File("missing/b.txt"), "x"), FileError);
}

TEST(FileSysTest, PlainFileNames) {
  struct Case {
    std::string name;
    bool plain;
  } cases[] = {{"SMITH2014.T3", true}, {"a b", true},      {"", false},        {".", false},
               {"..", false},          {"../x", false},    {"a/b", false},     {"a\\b", false},
               {"/etc", false},        {"C:x", false},     {std::string("a\0b", 3), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsPlainFileName(c.name), c.plain);
  }
}

}  // namespace
