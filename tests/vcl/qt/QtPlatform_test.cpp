/*
 * Checks which command line arguments are passed on to Qt, as a table of inputs and results, and
 * which style the application ends up with once it is initialized.
 */
#include "QtPlatform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProxyStyle>
#include <QStyle>
#include <cstdlib>

#include "TApplication.h"

namespace {

struct StyleCase {
  std::vector<std::string> CommandLine;
  std::vector<std::string> Expected;
};

// Two leading dashes come out as one, a trailing "-style" without a value is dropped, and the last
// of several wins: "a" then "b" leaves "b". "-stylesheet" must not match as a prefix.
const StyleCase StyleCases[] = {
    {{"lumaris"}, {}},
    {{"lumaris", "-style", "Fusion"}, {"-style", "Fusion"}},
    {{"lumaris", "--style", "Fusion"}, {"-style", "Fusion"}},
    {{"lumaris", "-style=Fusion"}, {"-style=Fusion"}},
    {{"lumaris", "--style=Fusion"}, {"-style=Fusion"}},
    {{"lumaris", "-style"}, {}},
    {{"lumaris", "--depth", "16", "-style", "a", "-style", "b"}, {"-style", "b"}},
    {{"lumaris", "-stylesheet", "x.qss", "-platform", "xcb"}, {}},
    {{"-style", "Fusion"}, {}},  // the program's own name is never an option
};

TEST(QtPlatform, OnlyTheStyleOptionGoesToQt) {
  for (const StyleCase& c : StyleCases) {
    std::string line;
    for (const std::string& arg : c.CommandLine) line += arg + " ";
    EXPECT_EQ(QtStyleArguments(c.CommandLine), c.Expected) << "command line: " << line;
  }
}

TEST(QtPlatform, FormsDrawWithTheClassicStyleUnlessAnotherIsPicked) {
  Application->Initialize();
  const char* override = std::getenv("QT_STYLE_OVERRIDE");
  // An empty variable counts as unset, so the test still runs then.
  if (override != nullptr && *override != '\0') GTEST_SKIP() << "QT_STYLE_OVERRIDE is set";
  const auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
  ASSERT_NE(style, nullptr) << QApplication::style()->name().toStdString();
  EXPECT_EQ(style->baseStyle()->name().toStdString(), "windows");
}

}  // namespace
