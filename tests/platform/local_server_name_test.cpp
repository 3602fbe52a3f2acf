// Where the close socket lives: a folder of the user's own, never one that
// another user made first.
#include "platform/LocalServerName.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/FileSys.h"
#include "support/TempDir.h"

namespace {

// Sets or clears an environment variable for the object's life.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (saved_)
      ::setenv(name_, saved_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(LocalServerNameTest, TheSocketLivesInAFolderOfTheUsersOwn) {
  TempDir runtime, temp;
  const std::string folderName = "Ostrel-2014-" + std::to_string(::getuid());
  struct Case {
    const char* name;
    std::optional<std::string> runtimeDir, tmpDir;
    std::string folder;
  } cases[] = {
      {"the session's runtime folder", runtime.Path(), temp.Path(), runtime.File(folderName)},
      {"no runtime folder: TMPDIR", std::nullopt, temp.Path(), temp.File(folderName)},
      {"a relative runtime folder is no folder", std::string("relative"), temp.Path(), temp.File(folderName)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv xdg("XDG_RUNTIME_DIR", c.runtimeDir);
    ScopedEnv tmp("TMPDIR", c.tmpDir);
    EXPECT_EQ(MainProgramServerName("Ostrel-2014"), c.folder + "/close");
    struct stat info {};
    ASSERT_EQ(::lstat(c.folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0700u);
  }
  ScopedEnv xdg("XDG_RUNTIME_DIR", runtime.Path());
  EXPECT_EQ(MainProgramServerName("Ostrel 2014/../x"),
            runtime.File("Ostrel_2014____x-" + std::to_string(::getuid())) + "/close")
      << "a title is only letters, digits and dashes in the name";
}

TEST(LocalServerNameTest, AFolderAnotherUserMadeFirstOrALinkIsRefused) {
  TempDir temp;
  ScopedEnv xdg("XDG_RUNTIME_DIR", std::nullopt);
  ScopedEnv tmp("TMPDIR", temp.Path());
  const std::string folder = temp.File("Ostrel-2014-" + std::to_string(::getuid()));

  // A link to a folder of the user's own is still not the folder.
  std::filesystem::create_directory(temp.File("elsewhere"));
  std::filesystem::create_directory_symlink(temp.File("elsewhere"), folder);
  EXPECT_THROW(MainProgramServerName("Ostrel-2014"), FileError);
  std::filesystem::remove(folder);

  if (::geteuid() != 0) GTEST_SKIP() << "making a folder of another user needs root";
  std::filesystem::create_directory(folder);
  ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
  ::chmod(folder.c_str(), 0777);
  EXPECT_THROW(MainProgramServerName("Ostrel-2014"), FileError);
}

}  // namespace
