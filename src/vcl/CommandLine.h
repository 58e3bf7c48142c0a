#pragma once
// The program's own options beside Qt's, read before Qt starts, so that they work without a
// display: --help and --version print on standard output and end the program with status 0; an
// argument that is neither one of them, nor one of the options the program names, nor one of Qt's
// own options (-display, -style, -platform and the others Qt documents) is named on standard error
// and ends the program with status 2, as does a named option without a value or with a value it
// refuses. Qt's options are left where they are, for Qt to take as it starts; the program's are
// taken out.
#include <functional>
#include <string>
#include <utility>
#include <vector>

// An option of the program's own that takes a value ("--pictures DIR" or "--pictures=DIR").
struct TProgramOption {
  std::string Name;  // "--pictures"
  // Why a value can't be taken, said after "NAME: --pictures 'VALUE': "; empty when it can. None
  // takes every value.
  std::function<std::string(const std::string&)> Refusal;
};

struct TProgramInfo {
  std::string Version;  // "1.0.0"
  std::string Help;     // the text of --help after its first line, "Usage: NAME [OPTION]..."
  std::vector<TProgramOption> Options;
};

struct TCommandLineOutcome {
  bool Exit = false;  // the program ends here, with Status, after printing Out and Err
  int Status = 0;
  std::string Out;
  std::string Err;
  // The program's own options with their values, in the order given.
  std::vector<std::pair<std::string, std::string>> Values;
  // The places of the arguments that are left for Qt, argv[0] first.
  std::vector<std::size_t> Left;
};

// The outcome of a command line (argv[0] first, the program's name).
TCommandLineOutcome ReadCommandLine(const std::vector<std::string>& commandLine,
                                    const TProgramInfo& info);

// Reads the process's command line; prints and exits when it asks to, else takes the program's own
// options out of argc and argv and returns their values.
std::vector<std::pair<std::string, std::string>> HandleCommandLine(int& argc, char** argv,
                                                                   const TProgramInfo& info);
