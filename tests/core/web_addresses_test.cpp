#include "core/WebAddresses.h"

#include <gtest/gtest.h>

#include "core/Hooks.h"
#include "core/Options.h"
#include "platform/TextFile.h"
#include "support/TempDir.h"

namespace {

// The agency's addresses follow the options file; anything but an https
// address there leaves the built-in one.
TEST(WebAddresses, AreSettingsWithTheirBuiltInAddressWhenNotHttps) {
  TempDir dir;
  const std::string saved = ProgramDir;
  ProgramDir = dir.Path();
  EXPECT_EQ(FillableFormsUrl(), kDefaultFillableFormsUrl);  // no options file
  struct Case {
    const char* setting;
    std::string expected;
  };
  const Case cases[] = {
      {"https://forms.example.test/fillable", "https://forms.example.test/fillable"},
      {"http://forms.example.test/fillable", std::string(kDefaultFillableFormsUrl)},
      {"file:///etc/passwd", std::string(kDefaultFillableFormsUrl)},
      {"https://", std::string(kDefaultFillableFormsUrl)},
      {"", std::string(kDefaultFillableFormsUrl)},
  };
  for (const Case& c : cases) {
    SetOption(kFillableFormsKey, c.setting);
    EXPECT_EQ(FillableFormsUrl(), c.expected) << c.setting;
  }
  SetOption(kFillableT1135Key, "https://forms.example.test/t1135.pdf");
  EXPECT_EQ(FillableT1135Url(), "https://forms.example.test/t1135.pdf");
  EXPECT_EQ(FillableFormsUrl(), kDefaultFillableFormsUrl);  // each key its own
  ProgramDir = saved;
}

}  // namespace
