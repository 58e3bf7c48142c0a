#pragma once
// The folder of the running executable, where the program's pictures lie beside it.
#include <string>

// The full path of the executable up to and including the last '/'; empty when it can't be read.
std::string ProgramFolder();
