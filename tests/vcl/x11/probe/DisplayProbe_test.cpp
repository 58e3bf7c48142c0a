/*
 * Runs MissingDisplayMessage over a table of environment and argument combinations and checks the
 * text it returns. DisplayEnvironment fixes the variables first, then the test body builds an argv
 * from the case and calls the probe. An empty message means Qt may start; otherwise the message
 * must be one line holding the expected part and the hint about DISPLAY. The environment belongs
 * to the whole process, so two cases must not overlap in it.
 */
#include "DisplayProbe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sets or clears the window-system variables for one case and puts them back afterwards.
class DisplayEnvironment {
 public:
  DisplayEnvironment(const char* platform, const char* display) {
    for (const char* name : Names) {
      // The value is copied into Saved before unsetenv, because the pointer from getenv may not
      // outlive a change to the environment.
      const char* value = std::getenv(name);
      Saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
    // Null leaves the variable unset while "" sets it to nothing; the EmptyPlatformVariable case
    // depends on that difference. WAYLAND_DISPLAY has no parameter, so it stays unset in every
    // case.
    if (platform) setenv("QT_QPA_PLATFORM", platform, 1);
    if (display) setenv("DISPLAY", display, 1);
  }
  // Saved runs parallel to Names. A variable that was set but empty comes back as empty rather
  // than being removed, since nullopt alone stands for unset.
  ~DisplayEnvironment() {
    for (std::size_t i = 0; i < Saved.size(); ++i) {
      if (Saved[i]) {
        setenv(Names[i], Saved[i]->c_str(), 1);
      } else {
        unsetenv(Names[i]);
      }
    }
  }
  DisplayEnvironment(const DisplayEnvironment&) = delete;
  DisplayEnvironment& operator=(const DisplayEnvironment&) = delete;

 private:
  static constexpr const char* Names[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
  std::vector<std::optional<std::string>> Saved;
};

// No X server listens on this display number in the tests.
constexpr const char* Unanswered = ":4321";

struct ProbeCase {
  const char* Name;
  const char* Platform;  // QT_QPA_PLATFORM, or null for unset
  const char* Display;   // DISPLAY, or null for unset
  std::vector<std::string> Arguments;
  const char* Expected;  // a part of the message, or null when Qt may start
};

// DisplayOptionBeforeVariable gives :1234 in DISPLAY and :4321 on the command line; expecting
// :4321 in the message shows that the option wins.
const ProbeCase ProbeCases[] = {
    {"PlatformVariable", "offscreen", nullptr, {"lumaris"}, nullptr},
    {"PlatformOption", nullptr, nullptr, {"lumaris", "-platform", "offscreen"}, nullptr},
    {"PlatformOptionTwoDashes", nullptr, nullptr, {"lumaris", "--platform", "offscreen"}, nullptr},
    {"NothingSet", nullptr, nullptr, {"lumaris"}, "no X display is set"},
    {"EmptyPlatformVariable", "", nullptr, {"lumaris"}, "no X display is set"},
    {"PlatformOptionWithoutValue",
     nullptr,
     nullptr,
     {"lumaris", "-platform"},
     "no X display is set"},
    {"UnansweredDisplay", nullptr, Unanswered, {"lumaris"}, "no X display answers at :4321"},
    {"UnansweredDisplayOption",
     nullptr,
     nullptr,
     {"lumaris", "-display", Unanswered},
     "no X display answers at :4321"},
    {"DisplayOptionBeforeVariable",
     nullptr,
     ":1234",
     {"lumaris", "-display", Unanswered},
     "no X display answers at :4321"},
    {"ProgramNameFromItsPath", nullptr, nullptr, {"/usr/bin/lumaris"}, "lumaris: cannot open"},
};

class DisplayProbeTest : public testing::TestWithParam<ProbeCase> {};

TEST_P(DisplayProbeTest, SaysWhatIsMissingOrLetsQtStart) {
  const ProbeCase& c = GetParam();
  DisplayEnvironment environment(c.Platform, c.Display);
  std::vector<char*> argv;
  // The case is const and argv needs writable characters, so the strings are copied. The copy must
  // not be resized once argv points into it.
  std::vector<std::string> arguments = c.Arguments;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  // As in main, argv ends with a null that argc leaves out: {"lumaris", "-platform"} gives argc 2
  // and three pointers.
  argv.push_back(nullptr);
  const std::string message =
      MissingDisplayMessage(static_cast<int>(arguments.size()), argv.data());
  if (c.Expected == nullptr) {
    EXPECT_EQ(message, "") << c.Name;
    return;
  }
  EXPECT_NE(message.find(c.Expected), std::string::npos) << c.Name << ": " << message;
  EXPECT_NE(message.find("set DISPLAY to select a display"), std::string::npos) << message;
  EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
}

// The name becomes part of the test's name, so googletest needs it unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, DisplayProbeTest, testing::ValuesIn(ProbeCases),
                         [](const testing::TestParamInfo<ProbeCase>& info) {
                           return std::string(info.param.Name);
                         });

}  // namespace
