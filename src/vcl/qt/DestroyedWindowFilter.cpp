#include "DestroyedWindowFilter.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QWidget>

#include "FormTopLevel.h"
#include "NeverDestroyed.h"

namespace {

class DestroyedWindowFilter : public QAbstractNativeEventFilter {
 public:
  // Qt selects structure notifications on its top-level windows, so the destruction of one
  // arrives here as a DestroyNotify about that window. The event goes on to Qt as well.
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != QByteArrayLiteral("xcb_generic_event_t")) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* form = dynamic_cast<FormTopLevel*>(window);
      if (form != nullptr && window->internalWinId() == destroyed->window) form->WindowDestroyed();
    }
    return false;
  }
};

}  // namespace

void WatchForDestroyedFormWindows() {
  // Never destroyed, like the Qt application that holds it.
  static NeverDestroyed<DestroyedWindowFilter> filter;
  static bool installed = false;
  if (installed || QCoreApplication::instance() == nullptr) return;
  installed = true;
  QCoreApplication::instance()->installNativeEventFilter(&filter.Get());
}
