#pragma once
// The Qt application and the screen it runs on, kept apart from the display model: Qt's X11
// interface declares a type named Display, which the display model's class would collide with.
#include <memory>

class QApplication;

struct QtApplicationDeleter {
  void operator()(QApplication* application) const;
};
using QtApplicationPtr = std::unique_ptr<QApplication, QtApplicationDeleter>;

// Offscreen when there is neither an X nor a Wayland display nor a chosen platform.
QtApplicationPtr MakeQtApplication();

struct ScreenDescription {
  bool Present = false;
  int Depth = 0;
  int Width = 0;
  int Height = 0;
};
ScreenDescription PrimaryScreen();
