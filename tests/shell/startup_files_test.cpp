// The start on a settings file it cannot read: no abort, the file named and
// the reason said.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "MainFormFixture.h"
#include "platform/FileSys.h"

namespace {

class StartupFilesTest : public MainFormTest {};

TEST_F(StartupFilesTest, AnUnreadableOptionsFileEndsTheStartWithItsNameAndWhy) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* reason;
  };
  const Case cases[] = {
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
      {"a folder", [](const std::string& p) { fs::create_directory(p); }, "not a regular file"},
      {"past the read limit",
       [](const std::string& p) {
         WriteBytes(p, "Prp_Name            x\r\n");
         fs::resize_file(p, kMaxReadBytes + 1);
       },
       "larger than any file"},
      {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = program.File("Options.txt");
    std::error_code ec;
    fs::remove_all(path, ec);
    c.make(path);
    prompter.shown.clear();
    EXPECT_FALSE(MainUnitStartup(false));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].find("The program cannot start."), std::string::npos) << prompter.shown[0];
    EXPECT_NE(prompter.shown[0].find(path), std::string::npos) << prompter.shown[0];
    EXPECT_NE(prompter.shown[0].find(c.reason), std::string::npos) << prompter.shown[0];
  }
}

TEST_F(StartupFilesTest, AnOptionsFileWithoutReadPermissionIsNamedToo) {
  if (::geteuid() == 0) GTEST_SKIP() << "the owner's permission bits do not bind root";
  const std::string path = program.File("Options.txt");
  WriteBytes(path, "Prp_Name            x\r\n");
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  EXPECT_FALSE(MainUnitStartup(false));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].find(path + ": Permission denied"), std::string::npos) << prompter.shown[0];
}

}  // namespace
