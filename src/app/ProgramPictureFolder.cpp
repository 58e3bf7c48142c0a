// The program's picture folder: the folder of its own executable, wherever it is started from.
#include "ProgramFolder.h"

std::optional<std::string> FormPictureFolder() {
  return ProgramFolder();
}
