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

}  // namespace

void WriteLegacyWindowName(QWidget& window) {
  ::Display* display = QtsXlibDisplay();
  if (display == nullptr || window.windowHandle() == nullptr ||
      !window.testAttribute(Qt::WA_WState_Created))
    return;
  QByteArray title = window.windowTitle().toUtf8();
  char* list[] = {title.data()};
  XTextProperty name{};
  // The UTF-8 variant reads its input as UTF-8 in every locale; the ICCCM style picks STRING
  // (Latin-1) where it suffices, else COMPOUND_TEXT.
  if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &name) < Success) return;
  XSetWMName(display, static_cast<::Window>(window.winId()), &name);
  XFree(name.value);
  XFlush(display);
}
