#include <gtest/gtest.h>

#include <QFontInfo>

#include "forms/FormFonts.h"

TEST(FormFonts, ArialAndArialNarrowResolveToTheirStandIns) {
  QFontInfo arial(PageFont("Arial", 11));
  EXPECT_EQ(arial.family(), "Liberation Sans");
  EXPECT_EQ(arial.pixelSize(), 11);
  QFontInfo narrow(PageFont("Arial Narrow", 13, true));
  EXPECT_EQ(narrow.family(), "Liberation Sans Narrow");
  EXPECT_TRUE(narrow.bold());
}
