// Text files of the program folder and the data folders: single-byte
// Windows-1252 lines, written with CRLF, read with CRLF or LF.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSys.h"

// The file's lines, whole whatever their length, without their line ends.
// A final line end does not make an empty last line; a DOS end-of-file mark
// (0x1A) at the very end is dropped. Throws FileError naming the file when it
// cannot be read.
std::vector<std::string> ReadTextLines(const std::string& path);
// The same, on bytes already read. FileError when the bytes hold more than
// kMaxReadLines line ends.
std::vector<std::string> SplitTextLines(std::string_view bytes);
// The same lines as views into the bytes, which must outlive them: a large
// file's lines are then not copied one by one. The same bound on lines.
std::vector<std::string_view> SplitTextLineViews(std::string_view bytes);

// Every line followed by CRLF.
std::string JoinCrlfLines(const std::vector<std::string>& lines);
// Replaces the file atomically with the lines, each ended by CRLF.
void WriteTextLines(const std::string& path, const std::vector<std::string>& lines,
                    FileAccess access = FileAccess::Kept);
// One read-change-write of a shared text file under its lock (LockedFile): the
// lines as they stand once the lock is held (none for a missing file) go to
// change, and are written back when it returns true.
void ChangeTextLines(const std::string& path, const std::function<bool(std::vector<std::string>& lines)>& change);

// Conversions at the window boundary and for XML. Bytes Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same
// value, so every byte survives a round trip.
std::string Cp1252ToUtf8(std::string_view text);
// Characters Windows-1252 cannot hold, and malformed UTF-8, become the replacement.
std::string Utf8ToCp1252(std::string_view text, char replacement = '?');
