#pragma once
// The client area of a form (private to the component library): it holds the window surface in
// the display's pixel format and only blits it when Qt paints. The program's paint handler runs
// from a posted, coalesced paint request instead.
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <vector>

#include "PixelFormat.h"
#include "WindowSurface.h"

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
  int Width = 0;
  int Height = 0;
  int Pitch = 0;
  PixelFormat Format;
  std::vector<BYTE> Memory;
  bool PaintPending = false;
};
