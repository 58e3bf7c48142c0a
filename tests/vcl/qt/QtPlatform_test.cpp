#include "QtPlatform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProxyStyle>
#include <QStyle>
#include <QtGlobal>
#include <cstdlib>
#include <thread>

#include "TApplication.h"

namespace {

struct StyleCase {
  std::vector<std::string> CommandLine;
  std::vector<std::string> Expected;
};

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

// Qt's Wayland platform says that the connection broke on each thread that meets it; the user
// reads it once. Other messages, repeated or not, still show as Qt shows them.
TEST(QtPlatform, SaysOnceThatTheWaylandConnectionBroke) {
  InstallQtMessageFilter();
  InstallQtMessageFilter();  // a second call installs nothing more
  testing::internal::CaptureStderr();
  std::thread other(
      [] { qWarning("The Wayland connection broke. Did the Wayland compositor die?"); });
  qWarning("The Wayland connection broke. Did the Wayland compositor die?");
  other.join();
  qWarning("lumaris test: another message");
  qWarning("lumaris test: another message");
  const std::string said = testing::internal::GetCapturedStderr();
  const auto count = [&said](const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = said.find(what); at != std::string::npos; at = said.find(what, at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(count("The Wayland connection broke"), 1u) << said;
  EXPECT_EQ(count("lumaris test: another message"), 2u) << said;
}

TEST(QtPlatform, FormsDrawWithTheClassicStyleUnlessAnotherIsPicked) {
  Application->Initialize();
  const char* override = std::getenv("QT_STYLE_OVERRIDE");
  if (override != nullptr && *override != '\0') GTEST_SKIP() << "QT_STYLE_OVERRIDE is set";
  const auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
  ASSERT_NE(style, nullptr) << QApplication::style()->name().toStdString();
  EXPECT_EQ(style->baseStyle()->name().toStdString(), "windows");
}

}  // namespace
