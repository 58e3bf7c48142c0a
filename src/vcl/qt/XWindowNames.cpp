#include "XWindowNames.h"

#include <QGuiApplication>
#include <QWidget>

// Xlib after Qt: its headers define names (Bool, Status, None) that Qt's headers use too.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Qt's own Xlib display, which shares Qt's connection: the name written here is sent after the one
// Qt wrote, in request order.
::Display* QtsXlibDisplay() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->display() : nullptr;
}

// The window's X id once Qt has made the window, else none.
::Window XWindowOf(QWidget& window) {
  if (window.windowHandle() == nullptr || !window.testAttribute(Qt::WA_WState_Created)) return 0;
  return static_cast<::Window>(window.winId());
}

void WriteUtf8Property(::Display* display, ::Window window, const char* name,
                       const QByteArray& value) {
  XChangeProperty(display, window, XInternAtom(display, name, False),
                  XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(value.constData()),
                  static_cast<int>(value.size()));
}

}  // namespace

void WriteLegacyWindowName(QWidget& window) {
  ::Display* display = QtsXlibDisplay();
  const ::Window id = XWindowOf(window);
  if (display == nullptr || id == 0) return;
  QByteArray title = window.windowTitle().toUtf8();
  char* list[] = {title.data()};
  XTextProperty name{};
  // The UTF-8 variant reads its input as UTF-8 in every locale; the ICCCM style picks STRING
  // (Latin-1) where it suffices, else COMPOUND_TEXT.
  if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &name) < Success) return;
  XSetWMName(display, id, &name);
  XFree(name.value);
  XFlush(display);
}

void WriteDesktopEntryNames(QWidget& window) {
  ::Display* display = QtsXlibDisplay();
  const ::Window id = XWindowOf(window);
  const QByteArray desktopId = QGuiApplication::desktopFileName().toUtf8();
  if (display == nullptr || id == 0 || desktopId.isEmpty()) return;
  WriteUtf8Property(display, id, "_GTK_APPLICATION_ID", desktopId);
  WriteUtf8Property(display, id, "_KDE_NET_WM_DESKTOP_FILE", desktopId);
  XFlush(display);
}
