#pragma once
// The program's own options beside Qt's, read before Qt starts, so that they work without a
// display: --help and --version print on standard output and end the program with status 0; an
// argument that is neither one of them nor one of Qt's own options (-display, -style, -platform
// and the others Qt documents) is named on standard error and ends the program with status 2.
// Qt's options are left where they are, for Qt to take as it starts.
#include <string>
#include <vector>

struct TProgramInfo {
  std::string Version;  // "1.0.0"
  std::string Help;     // the text of --help after its first line, "Usage: NAME [OPTION]..."
};

struct TCommandLineOutcome {
  bool Exit = false;  // the program ends here, with Status, after printing Out and Err
  int Status = 0;
  std::string Out;
  std::string Err;
};

// The outcome of a command line (argv[0] first, the program's name).
TCommandLineOutcome ReadCommandLine(const std::vector<std::string>& commandLine,
                                    const TProgramInfo& info);

// Reads the process's command line; prints and exits when it asks to, else returns.
void HandleCommandLine(int argc, char** argv, const TProgramInfo& info);
