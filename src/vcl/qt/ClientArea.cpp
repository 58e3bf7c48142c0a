#include "ClientArea.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "Display.h"
#include "SurfaceCopy.h"
#include "SurfaceFill.h"

namespace {

const QEvent::Type PaintRequestEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

QImage::Format ImageFormatOf(const PixelFormat& format) {
  if (format.Palettized) return QImage::Format_Indexed8;
  if (format == PixelFormat::Rgb565()) return QImage::Format_RGB16;
  if (format == PixelFormat::Rgb555()) return QImage::Format_RGB555;
  if (format == PixelFormat::Rgb24()) return QImage::Format_BGR888;
  return QImage::Format_RGB32;
}

// The display format whose pixels are the bytes of a Qt image format, where there is one. Qt's
// 32-bit formats take a 32-bit surface's pixels as they are, as they did before.
std::optional<PixelFormat> PixelFormatOf(QImage::Format format) {
  switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
      return PixelFormat::Rgb32();
    case QImage::Format_RGB16:
      return PixelFormat::Rgb565();
    case QImage::Format_RGB555:
      return PixelFormat::Rgb555();
    case QImage::Format_BGR888:
      return PixelFormat::Rgb24();
    default:
      return std::nullopt;
  }
}

// Qt's stores of 10 bits a channel, which take a 32-bit surface's pixels widened; the two bits
// beside the channels are set, opaque where they are alpha (Qt's store on an X screen of depth 30).
std::optional<TenBitLayout> TenBitLayoutOf(QImage::Format format) {
  switch (format) {
    case QImage::Format_RGB30:
    case QImage::Format_A2RGB30_Premultiplied:
      return TenBitLayout{20, 10, 0, 0xC0000000};
    case QImage::Format_BGR30:
    case QImage::Format_A2BGR30_Premultiplied:
      return TenBitLayout{0, 10, 20, 0xC0000000};
    default:
      return std::nullopt;
  }
}

QList<QRgb> SystemColourTable() {
  QList<QRgb> table;
  for (const RGBQUAD& entry : Display::Current().SystemPalette()) {
    table.push_back(qRgb(entry.rgbRed, entry.rgbGreen, entry.rgbBlue));
  }
  return table;
}

}  // namespace

ClientArea::ClientArea(QWidget* parent, ScreenPresenterChooser choose)
    : QWidget(parent), FSurfaceFormat(Display::Current().Format()), FChoosePresenter(choose) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientArea::FollowDisplayFormat() {
  // A mode change of the display reformats the window's pixels, which start erased.
  if (FSurfaceFormat == Display::Current().Format()) return;
  FSurfaceFormat = Display::Current().Format();
  const int width = FWidth;
  const int height = FHeight;
  FMemory.clear();
  FWidth = FHeight = FPitch = 0;  // nothing of the old format is kept
  ResizeSurface(width, height);
}

SurfaceView ClientArea::Pixels() {
  FollowDisplayFormat();
  // Whoever asks for the pixels may write them; the window system may still read them in place.
  if (FPresenter) FPresenter->BeforePixelsChange();
  return {FMemory.data(), FWidth, FHeight, FPitch, FSurfaceFormat};
}

POINT ClientArea::ClientOrigin() const {
  const QPoint origin = FWindowOrigin ? FWindowOrigin->Origin() + mapTo(window(), QPoint(0, 0))
                                      : mapToGlobal(QPoint(0, 0));
  return {origin.x(), origin.y()};
}

void ClientArea::Flush(const RECT& clientRect) {
  const QRect rect(QPoint(clientRect.left, clientRect.top),
                   QPoint(clientRect.right - 1, clientRect.bottom - 1));
  const QRect visible = rect.intersected(QRect(0, 0, FWidth, FHeight));
  if (!visible.isEmpty()) Show(visible);
}

void ClientArea::WaitUntilRead() {
  if (FPresenter) FPresenter->Finish();
}

QRegion ClientArea::OwnRegion(const QRect& rect) const {
  QRegion own(rect.intersected(QRect(0, 0, FWidth, FHeight)));
  for (const QObject* child : children()) {
    const auto* control = qobject_cast<const QWidget*>(child);
    if (control != nullptr && !control->isHidden()) own -= control->geometry();
  }
  return own;
}

QImage* ClientArea::StoreImage() {
  QBackingStore* store = backingStore();
  QPaintDevice* device = store != nullptr ? store->paintDevice() : nullptr;
  if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(device);
  const bool widened = FSurfaceFormat == PixelFormat::Rgb32() && TenBitLayoutOf(image->format());
  if ((PixelFormatOf(image->format()) != FSurfaceFormat && !widened) ||
      image->devicePixelRatio() != 1.0)
    return nullptr;
  return image;
}

void ClientArea::Show(const QRect& rect) {
  const QWindow* native = window()->windowHandle();
  if (!isVisible() || native == nullptr || !native->isExposed()) {
    repaint(rect);
    return;
  }
  if (!FPresenter) FPresenter = FChoosePresenter(*this);
  if (FPresenter->Show(rect)) return;
  // Qt's backing store may lack what the broken path showed: it gets the whole area.
  FPresenter = FallBackFrom(*FPresenter, *this);
  repaint();
}

void ClientArea::ResizeSurface(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  const int pitch = WindowRowPitch(width, FSurfaceFormat);
  SurfaceMemory memory(static_cast<size_t>(pitch) * height);
  SurfaceView fresh{memory.data(), width, height, pitch, FSurfaceFormat};
  FillSurface(fresh, ButtonFace);
  CopySurfaceRect({FMemory.data(), FWidth, FHeight, FPitch, FSurfaceFormat}, 0, 0, fresh, 0, 0,
                  std::min(width, FWidth), std::min(height, FHeight));
  FMemory = std::move(memory);
  FWidth = width;
  FHeight = height;
  FPitch = pitch;
  setFixedSize(width, height);
}

void ClientArea::EraseBackground() {
  if (FPresenter) FPresenter->BeforePixelsChange();
  FillSurface({FMemory.data(), FWidth, FHeight, FPitch, FSurfaceFormat}, ButtonFace);
}

void ClientArea::RequestPaint() {
  if (FPaintPending) return;
  FPaintPending = true;
  QCoreApplication::postEvent(this, new QEvent(PaintRequestEvent));
}

void ClientArea::PaintNow() {
  FPaintPending = false;
  FollowDisplayFormat();
  EraseBackground();
  if (PaintHandler) PaintHandler();
  // The handler's drawing is visible already; this shows the erased rest.
  if (FWidth > 0 && FHeight > 0) Show(QRect(0, 0, FWidth, FHeight));
}

void ClientArea::WatchExposures(QWindow* window) {
  if (window == nullptr) return;
  window->installEventFilter(this);
  FWindowOrigin = XWindowOrigin::Watch(*window);
}

// Qt copies the stored pixels for an expose by itself; the request that follows runs the paint
// handler, which draws anew what the window system lost, and lets "DDraw" notice lost surfaces.
bool ClientArea::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
    if (FPresenter) FPresenter->Exposed();
    RequestPaint();
  }
  return QWidget::eventFilter(watched, event);
}

bool ClientArea::event(QEvent* event) {
  if (event->type() == PaintRequestEvent) {
    // A request that a synchronous repaint took over meanwhile has nothing left to do.
    if (FPaintPending) PaintNow();
    return true;
  }
  return QWidget::event(event);
}

// Qt would convert pixels of another format, and blend even pixels of its own format wherever the
// paint region is not one rectangle, on its pooled worker threads; but everything of the program
// runs on its one thread. So the window's pixels are copied straight into Qt's backing store, rect
// by rect of the region to paint, by the stand-in's own row routines, which convert where the
// formats differ. Qt's drawing serves only devices that aren't a plain image of a known format.
void ClientArea::paintEvent(QPaintEvent* event) {
  if (FMemory.empty()) return;
  QPainter painter(this);
  // Qt sends what it paints into its backing store; a grab of the widget paints elsewhere.
  const QPaintDevice* device =
      painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
  if (FPresenter && backingStore() != nullptr && device == backingStore()->paintDevice())
    FPresenter->QtPaints(event->region());
  if (CopyIntoBackingStore(painter, event->region())) return;
  const QRect rect = event->rect().intersected(QRect(0, 0, FWidth, FHeight));
  // Qt smooths an image it scales by a fraction; each of the window's pixels keeps its colour,
  // as a whole scale shows it, and the compositor does its own scaling.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (!rect.isEmpty()) painter.drawImage(rect, ImageForQt(rect));
}

QImage ClientArea::ImageForQt(const QRect& rect) const {
  // A view of the window's own pixels, which stay as they are.
  QImage image(FMemory.data(), FWidth, FHeight, FPitch, ImageFormatOf(FSurfaceFormat));
  if (FSurfaceFormat.Palettized) image.setColorTable(SystemColourTable());
  if (FSurfaceFormat != PixelFormat::Rgb32()) return image.copy(rect);
  QImage opaque(rect.size(), QImage::Format_RGB32);
  const SurfaceView source{const_cast<BYTE*>(FMemory.data()), FWidth, FHeight, FPitch,
                           FSurfaceFormat};
  CopySurfaceRectOpaque(source, rect.x(), rect.y(),
                        {opaque.bits(), opaque.width(), opaque.height(),
                         static_cast<int>(opaque.bytesPerLine()), PixelFormat::Rgb32()},
                        0, 0, rect.width(), rect.height());
  return opaque;
}

HandedPixels ClientArea::Handed(const QRect& rect) const {
  if (FPresenter) return FPresenter->Handed(rect);
  // Qt's Wayland store has no buffer to paint into before the window's first paint there.
  HandedPixels none;
  none.Unread = "the window was not yet shown when the frame ran";
  return none;
}

HandedPixels ClientArea::StorePixels(const QRect& rect) const {
  HandedPixels handed;
  QBackingStore* store = backingStore();
  QPaintDevice* device = store != nullptr ? store->paintDevice() : nullptr;
  if (device == nullptr || device->devType() != QInternal::Image) {
    handed.Unread = "Qt's backing store is no image";
    return handed;
  }
  const auto* image = static_cast<const QImage*>(device);
  handed.Scale = image->devicePixelRatio();
  // The store holds the whole window, this area at its place in it, in device pixels.
  const QRectF inWindow(QRectF(rect).translated(mapTo(window(), QPoint(0, 0))));
  const QRect deviceRect(QPoint(static_cast<int>(std::floor(inWindow.left() * handed.Scale)),
                                static_cast<int>(std::floor(inWindow.top() * handed.Scale))),
                         QPoint(static_cast<int>(std::ceil(inWindow.right() * handed.Scale)) - 1,
                                static_cast<int>(std::ceil(inWindow.bottom() * handed.Scale)) - 1));
  if (!image->rect().contains(deviceRect)) {
    handed.Unread = "Qt's backing store does not hold the rectangle";
    return handed;
  }
  handed.Pixels = image->copy(deviceRect).convertToFormat(QImage::Format_ARGB32);
  return handed;
}

bool ClientArea::CopyIntoBackingStore(QPainter& painter, const QRegion& region) {
  QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
  if (device == nullptr || device->devType() != QInternal::Image) return false;
  auto* store = static_cast<QImage*>(device);
  // Only a whole-pixel offset maps this widget's pixels one to one onto the store's.
  const QTransform transform = painter.deviceTransform();
  if (transform.type() > QTransform::TxTranslate || transform.dx() != std::floor(transform.dx()) ||
      transform.dy() != std::floor(transform.dy()))
    return false;
  const QPoint offset(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
  return CopyRegionInto(*store, region, offset);
}

bool ClientArea::CopyRegionInto(QImage& store, const QRegion& region, QPoint offset) {
  if (const std::optional<TenBitLayout> wide = TenBitLayoutOf(store.format()))
    return WidenRegionInto(store, *wide, region, offset);
  const std::optional<PixelFormat> format = PixelFormatOf(store.format());
  if (!format) return false;
  const SurfaceView source{FMemory.data(), FWidth, FHeight, FPitch, FSurfaceFormat};
  const SurfaceView dest{store.bits(), store.width(), store.height(),
                         static_cast<int>(store.bytesPerLine()), *format};
  const QRect inside = QRect(0, 0, FWidth, FHeight).intersected(store.rect().translated(-offset));
  // A store with alpha (a compositor's window buffer) would show the window's pixels, whose fourth
  // byte is no alpha, transparent.
  const auto copy = store.hasAlphaChannel() ? CopySurfaceRectOpaque : CopySurfaceRect;
  for (const QRect& part : region) {
    const QRect rect = part.intersected(inside);
    if (rect.isEmpty()) continue;
    if (!copy(source, rect.x(), rect.y(), dest, rect.x() + offset.x(), rect.y() + offset.y(),
              rect.width(), rect.height()))
      return false;
  }
  return true;
}

bool ClientArea::WidenRegionInto(QImage& store, const TenBitLayout& layout, const QRegion& region,
                                 QPoint offset) {
  const SurfaceView source{FMemory.data(), FWidth, FHeight, FPitch, FSurfaceFormat};
  const QRect inside = QRect(0, 0, FWidth, FHeight).intersected(store.rect().translated(-offset));
  for (const QRect& part : region) {
    const QRect rect = part.intersected(inside);
    if (rect.isEmpty()) continue;
    uchar* dest = store.scanLine(rect.y() + offset.y()) + 4 * (rect.x() + offset.x());
    if (!WidenRect(source, rect.x(), rect.y(), rect.width(), rect.height(), layout, dest,
                   store.bytesPerLine()))
      return false;
  }
  return true;
}
