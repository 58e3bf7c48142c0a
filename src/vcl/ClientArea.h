#pragma once
// The client area of a form (private to the component library): it holds the window surface in
// the display's pixel format and only blits it when Qt paints; on an X server, a flush puts the
// rectangle on the window itself, through shared memory. The program's paint handler runs from a
// posted, coalesced paint request instead.
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>
#include <vector>

#include "PixelFormat.h"
#include "WindowSurface.h"
#include "XShmPresenter.h"

class ClientArea : public QWidget, public WindowSurface {
 public:
  explicit ClientArea(QWidget* parent);

  SurfaceView Pixels() override;
  POINT ClientOrigin() const override;
  void Flush(const RECT& clientRect) override;

  int SurfaceWidth() const { return Width; }
  int SurfaceHeight() const { return Height; }
  // Reallocates the surface; the part that both sizes share keeps its pixels, the rest is erased.
  void ResizeSurface(int width, int height);
  void EraseBackground();

  // Posts one paint request unless one is pending; Repaint takes a pending one over.
  void RequestPaint();
  void PaintNow();
  std::function<void()> PaintHandler;
  // Watches the form's native window: whenever the window system exposes it (uncovered, mapped
  // again), the program's paint handler runs, as it does on the original platform; the stored
  // pixels alone would be shown otherwise.
  void WatchExposures(QWindow* window);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void FollowDisplayFormat();
  // Copies the region's pixels into the image that the painter paints into, when it is one of a
  // known format; false, maybe with part copied, when Qt has to draw them instead.
  bool CopyIntoBackingStore(QPainter& painter, const QRegion& region);
  // Copies the region's pixels to `offset` of a store image, converting to its format; false,
  // maybe with part copied, when the image's format has no layout.
  bool CopyRegionInto(QImage& store, const QRegion& region, QPoint offset);
  // Qt's backing store image, when it holds pixels of the window's own format, one to one.
  QImage* StoreImage();
  // Shows the rectangle's pixels on the X window at once, past Qt's backing store, which gets a
  // copy of them before it shows them itself, when the window is uncovered. False when this path is
  // not open here (another platform, a window not shown, a display that cannot take it): Qt paints
  // them then.
  bool Present(const QRect& rect);
  XShmPresenter* ScreenPresenter();
  // Where the window's own pixels show: the area without its controls, which Qt draws.
  QRegion OwnRegion(const QRect& rect) const;
  // Qt sends pixels of the window's own area itself when it paints there or the window is
  // uncovered. Before that, the server reads every rectangle presented there; after it, before
  // the next one presented there, Qt's requests are through: no older pixels of either path may
  // arrive after newer ones. `region` is in the area's coordinates.
  void BeforeQtSendsPixels(const QRegion& region);
  // Copies what was presented since into Qt's backing store, for Qt to send.
  void RefreshStore();
  int Width = 0;
  int Height = 0;
  int Pitch = 0;
  PixelFormat Format;
  std::vector<BYTE> Memory;
  bool PaintPending = false;
  std::unique_ptr<XShmPresenter> Presenter;
  PixelFormat PresenterFormat;
  bool PresenterTried = false;
  QRegion Presented;   // presented since the server last confirmed it read everything
  QRegion QtSent;      // sent by Qt since its requests were last known to be through
  QRegion StoreStale;  // presented, and not yet in Qt's backing store
};
