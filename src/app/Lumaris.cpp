// The program file: initialise the application, create the main form, run the message loop.
#include "LumarisU.h"
#include "TApplication.h"

int main() {
  Application->Initialize();
  Application->SetTitle("Lumaris");
  Application->CreateForm(Form1, Form1Description());
  Application->Run();
  return 0;
}
