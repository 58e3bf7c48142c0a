#pragma once
// The vcl layer (src/vcl): the component-library stand-in on Qt 6 Widgets: the application, forms,
// controls, canvas, bitmaps and the JPEG image. It is the only layer that includes Qt (and XCB, to
// probe the display, to see a window destroyed and to show the client area's pixels). Its public
// face is the headers of this folder, free of Qt; the platform lives in the private homes qt/,
// x11/ and wayland/, libraries that only this layer links and whose headers no other layer
// includes. It may include src/gdi, src/pixels, src/display, src/jpeg and src/records. It never
// includes ddraw or app, nor blend or clock.
//
// The application object: the message loop on Qt, the default error handler, and the rule that a
// close request ends the loop only once control is back in it.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "FormDescription.h"
#include "TForm.h"

class TApplication {
 public:
  // Makes the Qt application from the process's arguments (argc and argv as main has them, for
  // Qt's own options; the program takes none of its own), installs the display model from the real
  // screen unless one was installed already, and fixes the JPEG pixel format. Without a display
  // and with no Qt platform asked for, it says so on standard error and exits with status 1.
  void Initialize(int argc, char** argv);
  // The same with no arguments but the program's name.
  void Initialize();

  // Makes the form with every field empty, applies its description, runs its creation handler
  // (an error there goes to the default error handler, and the start goes on), and makes the
  // first form created the main form.
  template <class F>
  void CreateForm(F*& reference, const TFormDescription<F>& description) {
    auto form = std::make_unique<F>();
    reference = form.get();
    ApplyFormDescription(*form, description);
    Adopt(std::move(form));
    RunCreationHandler(*reference);
  }

  // Shows the main form and dispatches messages until termination is requested; then destroys
  // the forms (running their destruction handlers while their windows exist).
  void Run();
  // Dispatches every pending message, posted paint requests included, and returns.
  void ProcessMessages();
  void Terminate();
  // Asks every form for a paint of its whole window, as the system does after a display change.
  void InvalidateForms();
  bool Terminated() const { return FTerminateRequested; }

  // The desktop ID of the entry that launches the program ("org.example.Program", its file name
  // without ".desktop"), named on its windows so that docks tie them to the entry.
  void SetDesktopFileName(const std::string& desktopId);

  std::string Title() const { return FTitle; }
  void SetTitle(const std::string& title) { FTitle = title; }
  TForm* MainForm() const { return FMainForm; }

  // The default error handler: a message box with a stop icon, an OK button and the title; a
  // full stop is added when the message's last character's code is greater than '.'.
  void HandleException(const std::exception& error);
  // Runs a handler for an event that came from the user: errors go to HandleException, none
  // crosses Qt's event loop, and a recorded close request ends the loop once the outermost
  // handler has returned.
  void RunUserHandler(const TNotifyEvent& handler, TObject* sender);

  // Destroys every form now, for a fresh start (tests, benchmarks). Its file holds it alone, so
  // the program, which never calls it, doesn't link it.
  void DestroyForms();

 private:
  void Adopt(std::unique_ptr<TForm> form);
  void RunCreationHandler(TForm& form);
  void DestroyAllForms();
  std::vector<std::unique_ptr<TForm>> FForms;
  TForm* FMainForm = nullptr;
  std::string FTitle = "Lumaris";
  bool FTerminateRequested = false;
  int FHandlerDepth = 0;
  bool FLoopRunning = false;  // Run's message loop, which a termination request ends
  bool FInitialized = false;
  void EndLoopIfRequested();
};

extern TApplication* Application;

// The adding of the full stop, on its own.
std::string WithFullStop(const std::string& message);
