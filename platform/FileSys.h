// File services that Linux does not give the way the program needs them: names found in a
// folder without regard to case, files replaced atomically, and names that must
// stay plain names inside their folder.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Joins a folder and a name with one '/'.
std::string JoinPath(std::string_view folder, std::string_view name);

// The path of the entry of the folder whose name equals the given name without
// regard to case (an exact match wins); nullopt when the folder holds none.
std::optional<std::string> FindFileNoCase(const std::string& folder, std::string_view name);

// The existing file's path when found without regard to case, otherwise
// folder + "/" + name as given (the name a new file gets).
std::string ResolveFileNoCase(const std::string& folder, std::string_view name);

bool FileExists(const std::string& path);

// Writes the bytes to a temporary file in the target's folder, flushes it to
// disk and renames it over the target: readers see the old file or the new one,
// never a part. Throws FileError naming the file when any step fails; the
// target is then untouched.
void ReplaceFileAtomically(const std::string& path, std::string_view bytes);

// The whole file as bytes. Throws FileError naming the file when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// A name typed by the user or read from a file that is to become a file inside
// a folder: not empty, no '/' or '\\', not "." or "..", no NUL, not starting
// with a drive ("A:").
bool IsPlainFileName(std::string_view name);
