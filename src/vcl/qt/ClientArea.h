#pragma once
// The client area of a form (private to the component library): it holds the window surface in
// the display's pixel format and only blits it when Qt paints; a flush hands the rectangle to the
// window's screen presenter, which shows it at once. The program's paint handler runs from a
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
#include "ScreenPresenter.h"
#include "SurfaceMemory.h"
#include "TenBitPixels.h"
#include "WindowSurface.h"
#include "XWindowOrigin.h"

class ClientArea : public QWidget, public WindowSurface {
 public:
  // `choose` picks the way to the screen when the window is first shown.
  ClientArea(QWidget* parent, ScreenPresenterChooser choose);

  SurfaceView Pixels() override;
  POINT ClientOrigin() const override;
  void Flush(const RECT& clientRect) override;
  void WaitUntilRead() override;

  int SurfaceWidth() const { return FWidth; }
  int SurfaceHeight() const { return FHeight; }
  // Reallocates the surface; the part that both sizes share keeps its pixels, the rest is erased.
  void ResizeSurface(int width, int height);
  void EraseBackground();

  // Posts one paint request unless one is pending; Repaint takes a pending one over.
  void RequestPaint();
  void PaintNow();
  std::function<void()> PaintHandler;
  // Watches the form's native window: whenever the window system exposes it (uncovered, mapped
  // again), the program's paint handler runs, as it does on the original platform; the stored
  // pixels alone would be shown otherwise. On X it also follows where the window lies.
  void WatchExposures(QWindow* window);

  // For the screen presenters.
  const PixelFormat& Format() const { return FSurfaceFormat; }
  SurfaceView View() { return {FMemory.data(), FWidth, FHeight, FPitch, FSurfaceFormat}; }
  const SurfaceMemory& Memory() const { return FMemory; }
  // Qt's backing store image, when it holds pixels of the window's own format, one to one.
  QImage* StoreImage();
  // Where the window's own pixels show: the area without its controls, which Qt draws.
  QRegion OwnRegion(const QRect& rect) const;
  // Copies the region's pixels to `offset` of a store image, converting to its format; false,
  // maybe with part copied, when the image's format has no layout.
  bool CopyRegionInto(QImage& store, const QRegion& region, QPoint offset);
  // What Qt's backing store holds at `rect` of the area, in the store's device pixels.
  HandedPixels StorePixels(const QRect& rect) const;
  // What the window system was last handed at `rect`, through the window's path; nothing before
  // the window is first shown.
  HandedPixels Handed(const QRect& rect) const;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void FollowDisplayFormat();
  // The rectangle of the window's pixels as Qt draws them where it cannot take them as they are:
  // a 32-bit surface's fourth byte is no alpha, and Qt would copy it into a store that has alpha.
  QImage ImageForQt(const QRect& rect) const;
  // Copies the region's pixels into the image that the painter paints into, when it is one of a
  // known format; false, maybe with part copied, when Qt has to draw them instead.
  bool CopyIntoBackingStore(QPainter& painter, const QRegion& region);
  // A store of 10 bits a channel takes the surface's 8-bit channels widened.
  bool WidenRegionInto(QImage& store, const TenBitLayout& layout, const QRegion& region,
                       QPoint offset);
  // Shows the rectangle through the window's presenter, chosen when the window is first shown;
  // Qt paints it while the window is not shown.
  void Show(const QRect& rect);
  int FWidth = 0;
  int FHeight = 0;
  int FPitch = 0;
  PixelFormat FSurfaceFormat;
  SurfaceMemory FMemory;
  bool FPaintPending = false;
  ScreenPresenterChooser FChoosePresenter;
  std::unique_ptr<ScreenPresenter> FPresenter;
  std::unique_ptr<XWindowOrigin> FWindowOrigin;  // on X, where the server says the window is
};
