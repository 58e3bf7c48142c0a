#include "CommandLine.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// Qt 6's own options, as its application classes and its X platform take them from the command
// line: those that take a value ("-style NAME" or "-style=NAME") and those that don't.
constexpr std::array<std::string_view, 17> QtOptionsWithValue = {
    "display",       "geometry",
    "icon",          "name",
    "platform",      "platformpluginpath",
    "platformtheme", "plugin",
    "qmljsdebugger", "qwindowgeometry",
    "qwindowicon",   "qwindowtitle",
    "session",       "style",
    "stylesheet",    "title",
    "visual"};
constexpr std::array<std::string_view, 6> QtFlags = {"dograb", "nograb",      "reverse",
                                                     "sync",   "testability", "widgetcount"};

template <std::size_t N>
bool Holds(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::string_view known : names) {
    if (known == name) return true;
  }
  return false;
}

std::string ProgramName(const std::vector<std::string>& commandLine) {
  if (commandLine.empty() || commandLine[0].empty()) return "lumaris";
  const std::string& path = commandLine[0];
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
  return path.substr(path.rfind('/') + 1);
}

// How many arguments from `at` on a Qt option takes (itself and its value), or 0 when the argument
// there is none of Qt's.
std::size_t QtOptionLength(const std::vector<std::string>& commandLine, std::size_t at) {
  std::string_view arg = commandLine[at];
  if (arg.size() < 2 || arg[0] != '-') return 0;
  // One or two dashes make no difference here: -style and --style both leave style.
  arg.remove_prefix(arg.substr(0, 2) == "--" ? 2 : 1);
  const std::size_t equals = arg.find('=');
  if (equals != std::string_view::npos) {
    // -style=NAME is a single argument; a flag given a value, such as -sync=1, is not accepted.
    return Holds(QtOptionsWithValue, arg.substr(0, equals)) ? 1 : 0;
  }
  if (Holds(QtFlags, arg)) return 1;
  if (!Holds(QtOptionsWithValue, arg)) return 0;
  // The value is stepped over unread, so in "-style --help" the second argument is no request for
  // help. As the last argument, the option counts alone.
  return at + 1 < commandLine.size() ? 2 : 1;
}

std::string Refused(const std::string& name, const std::string& what) {
  return name + ": " + what + "\nTry '" + name + " --help' for more information.\n";
}

const TProgramOption* OwnOption(const TProgramInfo& info, std::string_view name) {
  for (const TProgramOption& option : info.Options) {
    if (option.Name == name) return &option;
  }
  return nullptr;
}

}  // namespace

TCommandLineOutcome ReadCommandLine(const std::vector<std::string>& commandLine,
                                    const TProgramInfo& info) {
  const std::string name = ProgramName(commandLine);
  TCommandLineOutcome outcome;
  if (!commandLine.empty()) outcome.Left.push_back(0);
  for (std::size_t at = 1; at < commandLine.size();) {
    const std::string& arg = commandLine[at];
    if (arg == "--help" || arg == "-h") {
      return {true, 0, "Usage: " + name + " [OPTION]...\n" + info.Help, "", {}, {}};
    }
    if (arg == "--version") return {true, 0, name + " " + info.Version + "\n", "", {}, {}};
    const std::size_t equals = arg.find('=');
    if (const TProgramOption* own = OwnOption(info, std::string_view(arg).substr(0, equals))) {
      // The value is the next argument whatever it looks like, or what follows the "=".
      const bool joined = equals != std::string::npos;
      if (!joined && at + 1 >= commandLine.size()) {
        return {true, 2, "", Refused(name, "option '" + own->Name + "' needs a value"), {}, {}};
      }
      const std::string value = joined ? arg.substr(equals + 1) : commandLine[at + 1];
      const std::string refusal = own->Refusal ? own->Refusal(value) : std::string();
      if (!refusal.empty()) {
        return {true, 2, "", Refused(name, own->Name + " '" + value + "': " + refusal), {}, {}};
      }
      outcome.Values.emplace_back(own->Name, value);
      at += joined ? 1 : 2;
      continue;
    }
    const std::size_t length = QtOptionLength(commandLine, at);
    if (length == 0) {
      const std::string what =
          arg.size() > 1 && arg[0] == '-' ? "unknown option" : "unexpected argument";
      return {true, 2, "", Refused(name, what + " '" + arg + "'"), {}, {}};
    }
    for (std::size_t i = at; i < at + length; ++i) outcome.Left.push_back(i);
    at += length;
  }
  return outcome;
}

std::vector<std::pair<std::string, std::string>> HandleCommandLine(int& argc, char** argv,
                                                                   const TProgramInfo& info) {
  const TCommandLineOutcome outcome =
      ReadCommandLine(std::vector<std::string>(argv, argv + argc), info);
  if (outcome.Exit) {
    std::fputs(outcome.Out.c_str(), stdout);
    std::fputs(outcome.Err.c_str(), stderr);
    std::exit(outcome.Status);
  }
  // Qt sees only its own arguments, so that no value of the program's is taken for one of Qt's.
  int kept = 0;
  for (std::size_t at : outcome.Left) argv[kept++] = argv[at];
  argv[kept] = nullptr;
  argc = kept;
  return outcome.Values;
}
