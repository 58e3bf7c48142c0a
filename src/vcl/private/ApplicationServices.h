#pragma once
// What the forms, the controls and the message boxes ask of the application (private to the
// component library): to run the program's handlers, to pass on a close request, and its title.
// The application holds the forms and installs these services when it is made; the parts below it
// reach it only through them, so that none of them depends on the application.
#include <string>

#include "TObject.h"

class ApplicationServices {
 public:
  virtual ~ApplicationServices() = default;
  // Runs the handler, if there is one; an error goes to the application's default error handler.
  virtual void RunHandler(const TNotifyEvent& handler, TObject* sender) = 0;
  // The program is to end, as a close request asks: recorded, and the loop ends once the handlers
  // returned.
  virtual void RequestTermination() = 0;
  // The caption of the program's message boxes.
  virtual std::string Title() const = 0;
};

void InstallApplicationServices(ApplicationServices& services);
ApplicationServices& Services();
