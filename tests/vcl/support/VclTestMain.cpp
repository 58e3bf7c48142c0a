// One Qt application for all tests, on a 32-bit display installed before it starts.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TApplication.h"
#include "TestDisplay.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  InstallTestDisplay();
  Application->Initialize();
  return RUN_ALL_TESTS();
}
