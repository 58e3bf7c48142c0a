#include "FormTopLevel.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QShortcut>

#include "XWindowNames.h"

// The key goes the close box's way, through closeEvent: the request is recorded, and the program
// ends once the running handlers (an animation) are done.
FormTopLevel::FormTopLevel() {
  auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);  // owned by the window
  connect(quit, &QShortcut::activated, this, &QWidget::close);
}

void FormTopLevel::closeEvent(QCloseEvent* event) {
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
