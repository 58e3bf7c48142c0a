// The program file: initialise the application, create the main form, run the message loop. The
// arguments go to the application for Qt's own options; the program's own (--help, --version,
// --pictures, --check-picture) are read first, so that they answer without a display.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "CommandLine.h"
#include "HeapSettings.h"
#include "LumarisU.h"
#include "PictureLoadCheck.h"
#include "ProgramFolder.h"
#include "ProgramPictureFolder.h"
#include "TApplication.h"

namespace {

std::string PictureFolderRefusal(const std::string& given) {
  return NamePictureFolder(given).Refusal;
}

const TProgramInfo ProgramInfo{
    LUMARIS_VERSION,
    "Crossfades two pictures, Velkora1.jpg and k&t.jpg from the program's own folder, and shows\n"
    "how long each frame takes with three ways of reaching the pixels.\n"
    "\n"
    "      --pictures=DIR       read the two pictures from the folder DIR instead\n"
    "      --check-picture=FILE load FILE as the program loads a picture and exit: status 0\n"
    "                           when it can be shown, else 2 with the reason on standard error\n"
    "  -h, --help               show this help and exit\n"
    "      --version            show the version and exit\n"
    "\n"
    "Qt's own options work as well, among them:\n"
    "  -display DISPLAY  the X display to open the window on (else $DISPLAY)\n"
    "  -platform NAME    Qt's platform: xcb, wayland or offscreen\n"
    "  -style NAME       the widget style (else the classic \"Windows\" look)\n"
    "\n"
    "In the window, Ctrl+Q closes it, as its close box does.\n",
    {{"--pictures", PictureFolderRefusal}, {"--check-picture", nullptr}}};

// Checks every picture that --check-picture names and ends the program when any was named.
void CheckNamedPictures(const std::vector<std::pair<std::string, std::string>>& options) {
  bool named = false;
  int status = 0;
  for (const auto& [option, value] : options) {
    if (option != "--check-picture") continue;
    named = true;
    const std::string problem = PictureLoadProblem(value);
    if (problem.empty()) continue;
    std::fprintf(stderr, "lumaris: %s\n", problem.c_str());
    status = 2;
  }
  if (named) std::exit(status);
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = HandleCommandLine(argc, argv, ProgramInfo);
  KeepFreedBlocksForReuse();
  CheckNamedPictures(options);
  for (const auto& [option, value] : options) {
    if (option == "--pictures") ChooseProgramPictureFolder(NamePictureFolder(value).Path);
  }
  Application->Initialize(argc, argv);
  Application->SetTitle("Lumaris");
  // The desktop entry that launches the program, named on its window for the desktop's docks.
  Application->SetDesktopFileName("org.lumaris.Lumaris");
  Application->CreateForm(Form1, Form1Description());
  Application->Run();
  return 0;
}
