#include "XShmScreenPresenter.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <utility>
#include <vector>

#include "ClientArea.h"
#include "QtPlatform.h"

// Qt's X11 backing store, when it shares memory with the server, makes a round trip before it
// paints again over pixels it last handed over, and Qt's reader of the X connection wakes on a
// thread of its own for every reply: the scroll bar and the frame-time label, which change at
// every frame, would cost one a frame. Without shared memory Qt's pixels travel in its requests
// and nothing waits for the server, so the program's work stays on its one thread; the client
// area's pixels, the bulk of a frame, reach the server through shared memory on a connection of
// their own. Set once, before Qt connects; a value the user set stays as it is. Other platforms
// do not read it.
void XShmScreenPresenter::PrepareQt() {
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

std::unique_ptr<ScreenPresenter> XShmScreenPresenter::Open(ClientArea& area, std::string& whyNot) {
  if (!QtRunsOnX11()) {
    whyNot = "Qt runs on its " + QGuiApplication::platformName().toStdString() + " platform";
    return nullptr;
  }
  std::unique_ptr<XShmScreenPresenter> presenter(new XShmScreenPresenter(area));
  presenter->Transport = presenter->OpenTransport(whyNot);
  if (!presenter->Transport) return nullptr;
  presenter->TransportFormat = area.Format();
  return presenter;
}

std::unique_ptr<XShmPresenter> XShmScreenPresenter::OpenTransport(std::string& whyNot) const {
  const std::string& display = StartedXDisplay();
  if (display.empty()) {
    whyNot = "no X display was named";
    return nullptr;
  }
  return XShmPresenter::Open(display.c_str(), static_cast<std::uint32_t>(Area.window()->winId()),
                             Area.Format(), &whyNot);
}

bool XShmScreenPresenter::Break(std::string why) {
  Broke = std::move(why);
  Transport.reset();
  return false;
}

bool XShmScreenPresenter::FollowFormat() {
  if (TransportFormat == Area.Format()) return true;
  std::string whyNot;
  Transport.reset();
  Transport = OpenTransport(whyNot);
  if (!Transport) return Break("the display changed its format and " + whyNot);
  TransportFormat = Area.Format();
  return true;
}

bool XShmScreenPresenter::Show(const QRect& rect) {
  if (!Broke.empty() || !FollowFormat()) return false;
  QImage* image = Area.StoreImage();
  // Qt shows the pixels where its store holds another format than the window's.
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
  if (!Transport->Put(Area.View(), {bounds.x(), bounds.y(), bounds.width(), bounds.height()},
                      offset.x(), offset.y(), visible))
    return Break("the window is gone, or the X connection broke");
  Presented |= own;
  return true;
}

void XShmScreenPresenter::QtPaints(const QRegion& region) {
  BeforeQtSendsPixels(Area.OwnRegion(region.boundingRect()) & region);
  StoreStale -= region;  // the area copies it into the store now
}

void XShmScreenPresenter::Exposed() {
  // Qt sends what it stores for the uncovered part before the paint handler runs.
  BeforeQtSendsPixels(Area.OwnRegion(QRect(QPoint(0, 0), Area.size())));
  RefreshStore();
}

void XShmScreenPresenter::RefreshStore() {
  if (StoreStale.isEmpty()) return;
  if (QImage* image = Area.StoreImage()) {
    const QPoint offset = Area.mapTo(Area.window(), QPoint(0, 0));
    Area.backingStore()->beginPaint(StoreStale.translated(offset));
    Area.CopyRegionInto(*image, StoreStale, offset);
    Area.backingStore()->endPaint();
  }
  StoreStale = QRegion();
}

void XShmScreenPresenter::BeforeQtSendsPixels(const QRegion& region) {
  if (region.isEmpty()) return;
  if (Transport && region.intersects(Presented)) {
    if (!Transport->Finish()) Break("the window is gone, or the X connection broke");
    Presented = QRegion();
  }
  QtSent |= region;
}
