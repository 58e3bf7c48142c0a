// The program file: initialise the application, create the main form, run the message loop. The
// arguments go to the application only for Qt's own options; the program takes none of its own.
#include "LumarisU.h"
#include "TApplication.h"

int main(int argc, char** argv) {
  Application->Initialize(argc, argv);
  Application->SetTitle("Lumaris");
  // The desktop entry that launches the program, named on its window for the desktop's docks.
  Application->SetDesktopFileName("org.lumaris.Lumaris");
  Application->CreateForm(Form1, Form1Description());
  Application->Run();
  return 0;
}
