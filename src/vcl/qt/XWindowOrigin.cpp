/*
 * Caches a window's position relative to its root window and asks the X server again only after it
 * may have changed. Watch looks up the root and installs the object as a native event filter; the
 * filter marks the cached point stale on a reparent or configure event, and Origin refreshes it
 * when next called.
 */
#include "XWindowOrigin.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>

#include "QtPlatform.h"

namespace {

xcb_connection_t* QtsConnection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

}  // namespace

std::unique_ptr<XWindowOrigin> XWindowOrigin::Watch(QWindow& window) {
  xcb_connection_t* c = QtRunsOnX11() ? QtsConnection() : nullptr;
  if (c == nullptr) return nullptr;
  const auto id = static_cast<std::uint32_t>(window.winId());
  // Waits for the server's reply, which names the root window that Origin translates to; without
  // one there is no watcher.
  xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
  if (geometry == nullptr) return nullptr;
  const std::uint32_t root = geometry->root;
  std::free(geometry);
  std::unique_ptr<XWindowOrigin> origin(new XWindowOrigin(window, id, root));
  QCoreApplication::instance()->installNativeEventFilter(origin.get());
  return origin;
}

XWindowOrigin::XWindowOrigin(QWindow& window, std::uint32_t id, std::uint32_t root)
    : FWindow(window), FId(id), FRoot(root) {}

XWindowOrigin::~XWindowOrigin() {
  // The application may already be gone when this object is destroyed.
  if (QCoreApplication* application = QCoreApplication::instance())
    application->removeNativeEventFilter(this);
}

// Qt selects the structure notifications of its windows; the filter only looks, Qt handles them.
bool XWindowOrigin::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks an event made with SendEvent: 150 & 0x7F gives 22, a configure notification
  // just like a plain 22.
  switch (event->response_type & 0x7F) {
    case XCB_REPARENT_NOTIFY:
      if (reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window == FId) FStale = true;
      break;
    case XCB_CONFIGURE_NOTIFY:
      if (reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window == FId)
        FStale = true;
      break;
    default:
      break;
  }
  return false;
}

QPoint XWindowOrigin::Origin() {
  if (!FStale) return FKnown;
  xcb_connection_t* c = QtsConnection();
  xcb_translate_coordinates_reply_t* reply =
      c != nullptr ? xcb_translate_coordinates_reply(
                         c, xcb_translate_coordinates(c, FId, FRoot, 0, 0), nullptr)
                   : nullptr;
  // FStale stays set here, so the next call asks the server again.
  if (reply == nullptr) return FWindow.mapToGlobal(QPoint(0, 0));
  FKnown = QPoint(reply->dst_x, reply->dst_y);
  std::free(reply);
  FStale = false;
  return FKnown;
}
