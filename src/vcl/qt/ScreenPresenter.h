#pragma once
// The way a client area's pixels reach the screen (private to the component library). Each path
// has one implementation, chosen once per window when it is first shown, and says which one it
// took, and why it fell back, in the log category "lumaris.screen". Whatever the path, the screen
// shows exactly the window surface's pixels, opaque, and only the user-interface thread works for
// it.
#include <QImage>
#include <QLoggingCategory>
#include <QRect>
#include <QRegion>
#include <memory>
#include <string>

Q_DECLARE_LOGGING_CATEGORY(lcScreen)

class ClientArea;

// What the window system was last handed of a rectangle of the area: the device's pixels, in
// Qt's ARGB32, where a window pixel spans `Scale` of them each way. A null image, with the reason
// in `Unread`, where the path keeps nothing to read.
struct HandedPixels {
  QImage Pixels;
  qreal Scale = 1;
  std::string Unread;
};

class ScreenPresenter {
 public:
  virtual ~ScreenPresenter() = default;
  // What the log calls this path.
  virtual const char* Name() const = 0;
  // Shows `rect` (the area's coordinates, inside it) of the area's pixels on the window at once.
  // False when the path broke for good, with nothing shown and the reason in Failure(): the area
  // then falls back to Qt's backing store.
  virtual bool Show(const QRect& rect) = 0;
  virtual std::string Failure() const { return {}; }
  // Qt paints `region` of the area into its backing store, from where it sends the pixels itself.
  virtual void QtPaints(const QRegion& region) { static_cast<void>(region); }
  // The window system uncovered the window: Qt sends what its backing store holds of it.
  virtual void Exposed() {}
  // Returns once the window system has read every pixel shown so far (WindowSurface).
  virtual void Finish() {}
  // The pixels of the buffer last put or committed at `rect` (the area's coordinates, inside it).
  virtual HandedPixels Handed(const QRect& rect) const;
  // Returns once the window system no longer reads the area's pixels where they lie, which are
  // about to change.
  virtual void BeforePixelsChange() {}

 protected:
  ScreenPresenter() = default;
  ScreenPresenter(const ScreenPresenter&) = delete;
  ScreenPresenter& operator=(const ScreenPresenter&) = delete;
};

// Picks the path for an area's window, once it is shown. The choice knows every path, so it lives
// above them; the area is handed it when it is made.
using ScreenPresenterChooser = std::unique_ptr<ScreenPresenter> (*)(ClientArea& area);

// Qt's backing store, after `failed` broke; logs why.
std::unique_ptr<ScreenPresenter> FallBackFrom(const ScreenPresenter& failed, ClientArea& area);
