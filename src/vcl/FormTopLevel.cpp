#include "FormTopLevel.h"

#include <QCloseEvent>

void FormTopLevel::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (CloseHandler) CloseHandler();
}

void FormTopLevel::WindowDestroyed() {
  if (CloseHandler) CloseHandler();
}
