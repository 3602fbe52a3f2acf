#include "core/UpdateSchedule.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/Hooks.h"
#include "core/Options.h"
#include "platform/TextFile.h"
#include "support/FakePrompter.h"
#include "support/ModelFixture.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono;

class UpdateScheduleTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    savedDir_ = ProgramDir;
    ProgramDir = dir.Path();
    OptionValues = {};
  }
  void TearDown() override {
    ProgramDir = savedDir_;
    OptionValues = {};
    ModelTest::TearDown();
  }

  TempDir dir;
  FakePrompter prompter;

 private:
  std::string savedDir_;
};

constexpr year_month_day kToday{year(2015), month(3), day(10)};

}  // namespace

TEST_F(UpdateScheduleTest, DueByTheRecordedDayAndTheFrequency) {
  struct Case {
    const char* name;
    std::optional<std::string> lastCheck;  // LastUpdCheck.txt's line; none: no file
    std::optional<std::string> schedule;   // UpdSch.txt's line; none: no file
    std::string option;                    // UpdateFrequency
    bool due;
  };
  const Case cases[] = {
      {"never started", std::nullopt, "7", "", true},
      {"never started, 0: never", std::nullopt, "0", "", false},
      {"never started, option 0: never", std::nullopt, std::nullopt, "0", false},
      {"0: never", "2014-01-01", "0", "", false},
      {"abc: never", "2014-01-01", "abc", "", false},
      {"1 day, started today", "2015-03-10", "1", "", false},
      {"1 day, started yesterday", "2015-03-09", "1", "", true},
      {"7 days, six days ago", "2015-03-04", " 7 ", "", false},
      {"7 days, seven days ago", "2015-03-03", "7", "", true},
      {"no schedule file: the option", "2015-03-08", std::nullopt, "3", false},
      {"no schedule file: the option, due", "2015-03-07", std::nullopt, "3", true},
      {"neither: one day", "2015-03-09", std::nullopt, "", true},
      {"the file wins over the option", "2015-03-09", "0", "1", false},
  };
  for (const Case& c : cases) {
    std::remove(dir.File("LastUpdCheck.txt").c_str());
    std::remove(dir.File("UpdSch.txt").c_str());
    if (c.lastCheck) WriteTextLines(dir.File("LastUpdCheck.txt"), {*c.lastCheck});
    if (c.schedule) WriteTextLines(dir.File("UpdSch.txt"), {*c.schedule});
    OptionValues.UpdateFrequency = c.option;
    OptionValues.UpdateCheckUrl = "https://updates.example.org/kxVersions.xml";
    EXPECT_EQ(UpdateCheckDue(kToday), c.due) << c.name;
    // Without the address the updater could only say it is not set.
    OptionValues.UpdateCheckUrl = " ";
    EXPECT_FALSE(UpdateCheckDue(kToday)) << c.name;
  }
  EXPECT_TRUE(prompter.shown.empty());
  OptionValues.UpdateCheckUrl = "https://updates.example.org/kxVersions.xml";

  // An unreadable recorded date counts as a year ago, after the message.
  WriteTextLines(dir.File("LastUpdCheck.txt"), {"10/03/2015"});
  WriteTextLines(dir.File("UpdSch.txt"), {"7"});
  EXPECT_TRUE(UpdateCheckDue(kToday));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].rfind("Invalid Date formats: ", 0), 0u);
}

TEST_F(UpdateScheduleTest, RecordedStartIsOneLineOfTheDay) {
  EXPECT_EQ(ReadLastUpdCheck(), "");
  RecordUpdaterStart(kToday);
  RecordUpdaterStart(kToday);
  EXPECT_EQ(ReadTextLines(dir.File("LastUpdCheck.txt")), std::vector<std::string>{"2015-03-10"});
  EXPECT_EQ(ReadLastUpdCheck(), "2015-03-10");
  EXPECT_FALSE(UpdateCheckDue(kToday));
}
