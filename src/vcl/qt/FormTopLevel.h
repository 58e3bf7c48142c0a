#pragma once
// The top-level window of a form (private to the component library). It holds the client area;
// what a close request means is the form's to say, through the close handler.
#include <QWidget>
#include <functional>

class FormTopLevel : public QWidget {
 public:
  // Ctrl+Q closes the window as its close box does.
  FormTopLevel();
  // The X window was destroyed from outside: a close request, as the close box gives.
  void WindowDestroyed();
  std::function<void()> CloseHandler;
  // On a scaled screen, moves the window the least that keeps it on the screen's available area,
  // where its size allows. The designed position is in the screen's device-independent pixels;
  // under a scale factor (QT_SCALE_FACTOR) it and the size grow, and would put part of the window
  // off the screen.
  void KeepOnScreen();

 protected:
  // The close box closes nothing itself: it passes the request on to the close handler.
  void closeEvent(QCloseEvent* event) override;
  // Once the window exists the names of the desktop entry are written, and the legacy title that
  // Qt writes wrongly is written again, also after every change of the title (XWindowNames.h).
  bool event(QEvent* event) override;
};
