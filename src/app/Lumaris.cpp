// The program file: initialise the application, create the main form, run the message loop. The
// arguments go to the application for Qt's own options; the program's own are --help and
// --version, read first, so that they answer without a display.
#include "CommandLine.h"
#include "HeapSettings.h"
#include "LumarisU.h"
#include "TApplication.h"

namespace {

const TProgramInfo ProgramInfo{
    LUMARIS_VERSION,
    "Crossfades two pictures, Velkora1.jpg and k&t.jpg from the program's own folder, and shows\n"
    "how long each frame takes with three ways of reaching the pixels.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Qt's own options work as well, among them:\n"
    "  -display DISPLAY  the X display to open the window on (else $DISPLAY)\n"
    "  -platform NAME    Qt's platform: xcb, wayland or offscreen\n"
    "  -style NAME       the widget style (else the classic \"Windows\" look)\n"
    "\n"
    "In the window, Ctrl+Q closes it, as its close box does.\n"};

}  // namespace

int main(int argc, char** argv) {
  HandleCommandLine(argc, argv, ProgramInfo);
  KeepFreedBlocksForReuse();
  Application->Initialize(argc, argv);
  Application->SetTitle("Lumaris");
  // The desktop entry that launches the program, named on its window for the desktop's docks.
  Application->SetDesktopFileName("org.lumaris.Lumaris");
  Application->CreateForm(Form1, Form1Description());
  Application->Run();
  return 0;
}
