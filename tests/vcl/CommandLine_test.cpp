/*
 * Checks how a command line is split between the program and Qt. Two tables of argument lists run
 * through ReadCommandLine behind a fixed program name: the first checks whether the program ends,
 * with which status and output, the second which values are taken out and which arguments stay for
 * Qt. Refusals expect status 2 and a text in Err, while help and version expect status 0 and a
 * text in Out.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const TProgramInfo Info{"1.2.3", "The help's text.\n"};
const std::string Usage = "Usage: lumaris [OPTION]...\nThe help's text.\n";
// The whole text for a refused argument, closing hint included, as the first table compares Err in
// full.
std::string Unknown(const std::string& what, const std::string& arg) {
  return "lumaris: " + what + " '" + arg + "'\nTry 'lumaris --help' for more information.\n";
}

TEST(CommandLine, OwnOptionsEndTheProgramAndQtsAreLeftToQt) {
  struct Case {
    std::vector<std::string> Args;  // after the program's name
    bool Exit;
    int Status;
    std::string Out;
    std::string Err;
  };
  // An error ahead of "--help" wins: "--bogus --help" ends with status 2 and no help text. A Qt
  // option at the end without its value still passes.
  const Case cases[] = {
      {{}, false, 0, "", ""},
      {{"--help"}, true, 0, Usage, ""},
      {{"-h"}, true, 0, Usage, ""},
      {{"--version"}, true, 0, "lumaris 1.2.3\n", ""},
      {{"-style", "windows", "--version"}, true, 0, "lumaris 1.2.3\n", ""},
      // Qt's options, with and without values, one dash or two, "=" or a separate value.
      {{"-display", ":1", "-style", "fusion", "-platform", "offscreen"}, false, 0, "", ""},
      {{"--display", ":1", "-style=windows", "--platform=xcb"}, false, 0, "", ""},
      {{"-reverse", "-sync", "-nograb", "-widgetcount", "-qwindowtitle", "T"}, false, 0, "", ""},
      {{"-geometry", "100x100+0+0", "-name", "x", "-stylesheet", "a.qss"}, false, 0, "", ""},
      // A Qt option's value is no option of its own, whatever it looks like.
      {{"-style", "--help"}, false, 0, "", ""},
      {{"-style"}, false, 0, "", ""},
      {{"--bogus"}, true, 2, "", Unknown("unknown option", "--bogus")},
      {{"-display", ":1", "-x"}, true, 2, "", Unknown("unknown option", "-x")},
      {{"-help"}, true, 2, "", Unknown("unknown option", "-help")},
      {{"--"}, true, 2, "", Unknown("unknown option", "--")},
      {{"-display=:1=2", "--style"}, false, 0, "", ""},
      {{"-platform=offscreen", "picture.jpg"},
       true,
       2,
       "",
       Unknown("unexpected argument", "picture.jpg")},
      {{"--bogus", "--help"}, true, 2, "", Unknown("unknown option", "--bogus")},
  };
  for (const Case& c : cases) {
    std::vector<std::string> commandLine{"/usr/bin/lumaris"};
    commandLine.insert(commandLine.end(), c.Args.begin(), c.Args.end());
    const TCommandLineOutcome outcome = ReadCommandLine(commandLine, Info);
    // The cases have no names, so the joined arguments identify one in a failure message.
    std::string where;
    for (const std::string& arg : c.Args) where += " " + arg;
    EXPECT_EQ(outcome.Exit, c.Exit) << where;
    EXPECT_EQ(outcome.Status, c.Status) << where;
    EXPECT_EQ(outcome.Out, c.Out) << where;
    EXPECT_EQ(outcome.Err, c.Err) << where;
  }
}

// The program's own options with values: taken out of what Qt sees, refused without a value or
// with one their check refuses, and never taken for one of Qt's.
TEST(CommandLine, OwnOptionsWithValuesAreTakenOutOrRefused) {
  // A check returns the reason for refusing, or an empty text to accept; with nullptr even
  // "-reverse" passes as a value.
  const TProgramInfo info{
      "1.2.3",
      "",
      {{"--pictures", [](const std::string& v) { return v == "bad" ? "no such folder" : ""; }},
       {"--check", nullptr}}};
  using Values = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    std::vector<std::string> Args;  // after the program's name
    int Status;
    std::string Err;
    Values Taken;
    // Indexes into the whole command line, where 0 is the program's name: "--pictures=/p -style x"
    // leaves 0, 2 and 3, as 1 was taken out.
    std::vector<std::size_t> Left;
  };
  // "--pictures=" gives an empty value, which is taken, while a bare "--pictures" at the end has
  // none and is refused. After "-style" the same word is Qt's value and stays.
  const Case cases[] = {
      {{"--pictures", "/p"}, 0, "", {{"--pictures", "/p"}}, {0}},
      {{"--pictures=/p", "-style", "x"}, 0, "", {{"--pictures", "/p"}}, {0, 2, 3}},
      // A value that looks like an option is the value, and "=" may stand in it.
      {{"-sync", "--check", "-reverse", "--check=a=b"},
       0,
       "",
       {{"--check", "-reverse"}, {"--check", "a=b"}},
       {0, 1}},
      {{"-style", "--pictures"}, 0, "", {}, {0, 1, 2}},
      {{"--pictures=", "-sync"}, 0, "", {{"--pictures", ""}}, {0, 2}},
      {{"--pictures"}, 2, "lumaris: option '--pictures' needs a value\n", {}, {}},
      {{"--pictures", "bad"}, 2, "lumaris: --pictures 'bad': no such folder\n", {}, {}},
      {{"--pictures=bad", "--help"}, 2, "lumaris: --pictures 'bad': no such folder\n", {}, {}},
      {{"--picture", "/p"}, 2, "lumaris: unknown option '--picture'\n", {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> commandLine{"/usr/bin/lumaris"};
    commandLine.insert(commandLine.end(), c.Args.begin(), c.Args.end());
    const TCommandLineOutcome outcome = ReadCommandLine(commandLine, info);
    std::string where;
    for (const std::string& arg : c.Args) where += " " + arg;
    EXPECT_EQ(outcome.Status, c.Status) << where;
    // No case here succeeds with the help or version, so the program ends exactly when the status
    // isn't 0.
    EXPECT_EQ(outcome.Exit, c.Status != 0) << where;
    // A refused command line is compared by its error alone; Values and Left aren't checked then.
    if (c.Status != 0) {
      EXPECT_EQ(outcome.Err, c.Err + "Try 'lumaris --help' for more information.\n") << where;
      continue;
    }
    EXPECT_EQ(outcome.Values, c.Taken) << where;
    EXPECT_EQ(outcome.Left, c.Left) << where;
  }
}

}  // namespace
