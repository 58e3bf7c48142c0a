/*
 * Passes close requests and the loss of the X window to CloseHandler, and rewrites the window's
 * names once Qt has handled an event that affects them.
 */
#include "FormTopLevel.h"

#include <QCloseEvent>

#include "XWindowNames.h"

void FormTopLevel::closeEvent(QCloseEvent* event) {
  // An ignored close event leaves the window open.
  event->ignore();
  if (CloseHandler) CloseHandler();
}

void FormTopLevel::WindowDestroyed() {
  if (CloseHandler) CloseHandler();
}

bool FormTopLevel::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    case QEvent::WinIdChange:
    case QEvent::Show:
      WriteDesktopEntryNames(*this);
      WriteLegacyWindowName(*this);
      break;
    case QEvent::WindowTitleChange:
      WriteLegacyWindowName(*this);
      break;
    default:
      break;
  }
  return handled;
}
