#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <string>
#include <vector>

#include "platform/NumberText.h"

namespace {

// What the general formatter writes for the value, as the reference.
std::string GeneralFixed(double value, int decimals) {
  char buffer[400];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

TEST(NumberText, WholeAmountsAreWrittenAsTheGeneralFormatterWrites) {
  struct Case {
    double value;
    int decimals;
    std::string want;
  };
  const std::vector<Case> cases = {
      {12000, 2, "12000.00"},
      {-5, 0, "-5"},
      {0, 2, "0.00"},
      {-0.0, 2, "-0.00"},  // the sign of a negative zero stays, as before
      {999999999999999, 2, "999999999999999.00"},
      {1e15, 2, "1000000000000000.00"},  // past the whole-number path
      {-1e20, 1, "-100000000000000000000.0"},
      {7, 4, "7.0000"},
      {2.675, 2, "2.67"},  // the nearest double lies below 2.675
      {0.125, 1, GeneralFixed(0.125, 1)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FixedText(c.value, c.decimals), c.want) << c.value << " " << c.decimals;
    EXPECT_EQ(FixedText(c.value, c.decimals), GeneralFixed(c.value, c.decimals)) << c.value;
    FixedTextBuffer buffer;
    EXPECT_EQ(FixedChars(c.value, c.decimals, buffer), c.want) << c.value;
  }
  EXPECT_EQ(FixedText(std::numeric_limits<double>::infinity(), 2), "");
}

}  // namespace
