#include "FormTopLevel.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <algorithm>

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

void FormTopLevel::KeepOnScreen() {
  const QScreen* shownOn = screen();
  // Unscaled, the window keeps its designed place, as the original's does, on the screen or not.
  if (shownOn == nullptr || shownOn->devicePixelRatio() == 1.0) return;
  const QRect area = shownOn->availableGeometry();
  const QRect frame = frameGeometry();
  // The top-left corner stays on the screen when the window is larger than the area.
  const int left = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
  const int top = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
  if (left != frame.left() || top != frame.top())
    move(pos() + QPoint(left - frame.left(), top - frame.top()));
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
