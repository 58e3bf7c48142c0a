#include "FormTopLevel.h"

#include <QCloseEvent>

#include "TApplication.h"

void FormTopLevel::closeEvent(QCloseEvent* event) {
  event->ignore();
  Application->Terminate();
}

void FormTopLevel::WindowDestroyed() {
  Application->Terminate();
}
