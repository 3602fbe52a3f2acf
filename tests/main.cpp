// The plain layers' test main: each test process in a working folder of its own.
#include <gtest/gtest.h>

#include "support/TestFolders.h"

int main(int argc, char** argv) {
  EnterScratchFolder();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
