// The mark that a file is open in one copy of the program: a small note under
// the folder's hidden ".InUse" folder, named for the file in capitals, holding
// who has it and locked while it is open. The lock goes with the copy, however
// it ends, so a copy that died leaves a note nobody holds, which counts for nothing.
// ".InUse" and the notes get the data folder's permission bits (group-writable
// where the folder is), so every account sharing the folder marks and sees the
// marks. Only a regular file is a note: anything else at a note's name counts
// as not held and is replaced when the file is next marked.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* kInUseFolder = ".InUse";

class InUseMark {
 public:
  ~InUseMark();
  InUseMark(const InUseMark&) = delete;
  InUseMark& operator=(const InUseMark&) = delete;

  const std::string& Folder() const { return folder_; }
  const std::string& File() const { return file_; }

  struct Taken;
  // The mark of folder/file for this copy, with the holder's text (one line);
  // or who holds it already (`heldBy`), also when the holder's note is one this
  // account may not write. FileError when the note cannot be made.
  static Taken Take(const std::string& folder, std::string_view file, const std::string& holder);

 private:
  InUseMark(std::string folder, std::string file, std::string path, int fd);
  std::string folder_;
  std::string file_;
  std::string path_;
  int fd_ = -1;
};

struct InUseMark::Taken {
  std::unique_ptr<InUseMark> mark;  // null when another copy holds it
  std::string heldBy;               // that copy's holder text
};

// Who holds the mark of folder/file in another copy (or in another place of
// this one); nothing when nobody does.
std::optional<std::string> InUseBy(const std::string& folder, std::string_view file);
