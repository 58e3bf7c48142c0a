// The program's picture folder: the one its command line names, else the folder of its own
// executable, wherever it is started from.
#include "ProgramPictureFolder.h"

#include "ProgramFolder.h"

namespace {

std::optional<std::string>& ChosenFolder() {
  static std::optional<std::string> folder;
  return folder;
}

}  // namespace

void ChooseProgramPictureFolder(const std::string& folder) {
  ChosenFolder() = folder;
}

std::optional<std::string> FormPictureFolder() {
  if (!ChosenFolder()) return ProgramFolder();
  // A chosen folder that could not be resolved (gone between the check of the command line and
  // the choice) is no folder: the pictures can't be opened, and the current directory never
  // stands in.
  if (ChosenFolder()->empty()) return std::nullopt;
  return ChosenFolder();
}
