#pragma once
// Where a top-level window lies on the screen as the X server reports it (private to the component
// library). Qt learns a window's position from its configure notifications, but not from a
// reparent: after another client has put the window into a window of its own, moved it there and
// given it back elsewhere, Qt still holds the position the window had inside, and every screen
// rectangle worked out from it ("DDraw" blits in screen coordinates, cut to the screen) would be
// off. This watches the window's notifications on Qt's connection and, after the window moved or
// changed its parent, asks the server once where it is now.
#include <QAbstractNativeEventFilter>
#include <QPoint>
#include <cstdint>
#include <memory>

class QWindow;

class XWindowOrigin final : public QAbstractNativeEventFilter {
 public:
  // Null where Qt does not run on X.
  static std::unique_ptr<XWindowOrigin> Watch(QWindow& window);
  ~XWindowOrigin() override;
  XWindowOrigin(const XWindowOrigin&) = delete;
  XWindowOrigin& operator=(const XWindowOrigin&) = delete;

  // The screen position of the window's top-left corner; Qt's own where the server does not say.
  QPoint Origin();

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  XWindowOrigin(QWindow& window, std::uint32_t id, std::uint32_t root);

  QWindow& FWindow;
  std::uint32_t FId = 0;
  std::uint32_t FRoot = 0;
  bool FStale = true;
  QPoint FKnown;
};
