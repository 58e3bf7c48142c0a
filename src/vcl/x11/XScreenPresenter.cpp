#include "XScreenPresenter.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <utility>
#include <vector>

#include "ClientArea.h"
#include "QtPlatform.h"
#include "XPutImagePresenter.h"
#include "XShmPresenter.h"

// Qt's X11 backing store, when it shares memory with the server, makes a round trip before it
// paints again over pixels it last handed over, and Qt's reader of the X connection wakes on a
// thread of its own for every reply: the scroll bar and the frame-time label, which change at
// every frame, would cost one a frame. Without shared memory Qt's pixels travel in its requests
// and nothing waits for the server, so the program's work stays on its one thread; the client
// area's pixels, the bulk of a frame, reach the server on a connection of their own, through
// shared memory where the server has it. Set once, before Qt connects; a value the user set stays
// as it is. Other platforms do not read it.
void XScreenPresenter::PrepareQt() {
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

std::unique_ptr<ScreenPresenter> XScreenPresenter::Open(ClientArea& area, TransportKind kind,
                                                        std::string& whyNot) {
  if (!QtRunsOnX11()) {
    whyNot = "Qt runs on its " + QGuiApplication::platformName().toStdString() + " platform";
    return nullptr;
  }
  std::unique_ptr<XScreenPresenter> presenter(new XScreenPresenter(area, kind));
  presenter->Transport = presenter->OpenTransport(whyNot);
  if (!presenter->Transport) return nullptr;
  presenter->PathName = presenter->Transport->Name();
  presenter->TransportFormat = area.Format();
  return presenter;
}

// A change of the display's format opens the same kind of transport again.
std::unique_ptr<XWindowConnection> XScreenPresenter::OpenTransport(std::string& whyNot) const {
  const std::string& display = StartedXDisplay();
  if (display.empty()) {
    whyNot = "no X display was named";
    return nullptr;
  }
  const auto window = static_cast<std::uint32_t>(Area.window()->winId());
  if (Kind == TransportKind::SharedMemory) {
    return XShmPresenter::Open(display.c_str(), window, Area.Format(), &whyNot);
  }
  return XPutImagePresenter::Open(display.c_str(), window, Area.Format(), &whyNot);
}

bool XScreenPresenter::Break(std::string why) {
  Broke = std::move(why);
  Transport.reset();
  return false;
}

bool XScreenPresenter::FollowFormat() {
  if (TransportFormat == Area.Format()) return true;
  std::string whyNot;
  Transport.reset();
  Transport = OpenTransport(whyNot);
  if (!Transport) return Break("the display changed its format and " + whyNot);
  TransportFormat = Area.Format();
  return true;
}

bool XScreenPresenter::Show(const QRect& rect) {
  if (!Broke.empty() || !FollowFormat()) return false;
  QImage* image = Area.StoreImage();
  // Qt shows the pixels where its store holds another format than the window's.
  QtShowed = image == nullptr;
  if (image == nullptr) {
    Area.repaint(rect);
    return true;
  }
  const QPoint offset = Area.mapTo(Area.window(), QPoint(0, 0));
  const QRegion own = Area.OwnRegion(rect) & image->rect().translated(-offset);
  if (own.isEmpty()) return true;
  // Qt's copy is brought up to date only before Qt sends pixels of its own: one copy less a frame.
  StoreStale |= own;
  if (own.intersects(QtSent)) {
    WaitForQtsXRequests();
    QtSent = QRegion();
  }
  std::vector<PresentRect> visible;
  for (const QRect& part : own.translated(offset)) {
    visible.push_back({part.x(), part.y(), part.width(), part.height()});
  }
  const QRect bounds = own.boundingRect();
  Transport->ShareSurface(Area.Memory().File(), Area.Memory().data(), Area.Memory().size());
  if (!Transport->Put(Area.View(), {bounds.x(), bounds.y(), bounds.width(), bounds.height()},
                      offset.x(), offset.y(), visible))
    return Break("the window is gone, or the X connection broke");
  Presented |= own;
  return true;
}

void XScreenPresenter::QtPaints(const QRegion& region) {
  BeforeQtSendsPixels(Area.OwnRegion(region.boundingRect()) & region);
  StoreStale -= region;  // the area copies it into the store now
}

void XScreenPresenter::Exposed() {
  // Qt sends what it stores for the uncovered part before the paint handler runs.
  BeforeQtSendsPixels(Area.OwnRegion(QRect(QPoint(0, 0), Area.size())));
  RefreshStore();
}

void XScreenPresenter::Finish() {
  if (QtShowed) WaitForQtsXRequests();
  if (!Transport || Presented.isEmpty()) return;
  if (!Transport->Finish()) Break("the window is gone, or the X connection broke");
  Presented = QRegion();
}

void XScreenPresenter::BeforePixelsChange() {
  if (Transport && !Transport->BeforeSurfaceChanges())
    Break("the window is gone, or the X connection broke");
}

void XScreenPresenter::RefreshStore() {
  if (StoreStale.isEmpty()) return;
  if (QImage* image = Area.StoreImage()) {
    const QPoint offset = Area.mapTo(Area.window(), QPoint(0, 0));
    Area.backingStore()->beginPaint(StoreStale.translated(offset));
    Area.CopyRegionInto(*image, StoreStale, offset);
    Area.backingStore()->endPaint();
  }
  StoreStale = QRegion();
}

void XScreenPresenter::BeforeQtSendsPixels(const QRegion& region) {
  if (region.isEmpty()) return;
  if (Transport && region.intersects(Presented)) {
    if (!Transport->Finish()) Break("the window is gone, or the X connection broke");
    Presented = QRegion();
  }
  QtSent |= region;
}
