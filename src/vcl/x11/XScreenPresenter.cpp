#include "XScreenPresenter.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <utility>
#include <vector>

#include "ClientArea.h"
#include "QtPlatform.h"
#include "XPutImageTransport.h"
#include "XShmTransport.h"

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
  presenter->FTransport = presenter->OpenTransport(whyNot);
  if (!presenter->FTransport) return nullptr;
  presenter->FPathName = presenter->FTransport->Name();
  presenter->FTransportFormat = area.Format();
  return presenter;
}

// A change of the display's format opens the same kind of transport again.
std::unique_ptr<XWindowConnection> XScreenPresenter::OpenTransport(std::string& whyNot) const {
  const std::string& display = StartedXDisplay();
  if (display.empty()) {
    whyNot = "no X display was named";
    return nullptr;
  }
  const auto window = static_cast<std::uint32_t>(FArea.window()->winId());
  if (FKind == TransportKind::SharedMemory) {
    return XShmTransport::Open(display.c_str(), window, FArea.Format(), &whyNot);
  }
  return XPutImageTransport::Open(display.c_str(), window, FArea.Format(), &whyNot);
}

bool XScreenPresenter::Break(std::string why) {
  FBroke = std::move(why);
  FTransport.reset();
  return false;
}

bool XScreenPresenter::FollowFormat() {
  if (FTransportFormat == FArea.Format()) return true;
  std::string whyNot;
  FTransport.reset();
  FTransport = OpenTransport(whyNot);
  if (!FTransport) return Break("the display changed its format and " + whyNot);
  FTransportFormat = FArea.Format();
  return true;
}

bool XScreenPresenter::Show(const QRect& rect) {
  if (!FBroke.empty() || !FollowFormat()) return false;
  QImage* image = FArea.StoreImage();
  // Qt shows the pixels where its store holds another format than the window's.
  FQtShowed = image == nullptr;
  if (image == nullptr) {
    FArea.repaint(rect);
    return true;
  }
  const QPoint offset = FArea.mapTo(FArea.window(), QPoint(0, 0));
  const QRegion own = FArea.OwnRegion(rect) & image->rect().translated(-offset);
  if (own.isEmpty()) return true;
  // Qt's copy is brought up to date only before Qt sends pixels of its own: one copy less a frame.
  FStoreStale |= own;
  if (own.intersects(FQtSent)) {
    WaitForQtsXRequests();
    FQtSent = QRegion();
  }
  std::vector<PresentRect> visible;
  for (const QRect& part : own.translated(offset)) {
    visible.push_back({part.x(), part.y(), part.width(), part.height()});
  }
  const QRect bounds = own.boundingRect();
  FTransport->ShareSurface(FArea.Memory().File(), FArea.Memory().data(), FArea.Memory().size());
  if (!FTransport->Put(FArea.View(), {bounds.x(), bounds.y(), bounds.width(), bounds.height()},
                       offset.x(), offset.y(), visible))
    return Break("the window is gone, or the X connection broke");
  FPresented |= own;
  return true;
}

void XScreenPresenter::QtPaints(const QRegion& region) {
  BeforeQtSendsPixels(FArea.OwnRegion(region.boundingRect()) & region);
  FStoreStale -= region;  // the area copies it into the store now
}

void XScreenPresenter::Exposed() {
  // Qt sends what it stores for the uncovered part before the paint handler runs.
  BeforeQtSendsPixels(FArea.OwnRegion(QRect(QPoint(0, 0), FArea.size())));
  RefreshStore();
}

void XScreenPresenter::Finish() {
  if (FQtShowed) WaitForQtsXRequests();
  if (!FTransport || FPresented.isEmpty()) return;
  if (!FTransport->Finish()) Break("the window is gone, or the X connection broke");
  FPresented = QRegion();
}

void XScreenPresenter::BeforePixelsChange() {
  if (FTransport && !FTransport->BeforeSurfaceChanges())
    Break("the window is gone, or the X connection broke");
}

void XScreenPresenter::RefreshStore() {
  if (FStoreStale.isEmpty()) return;
  if (QImage* image = FArea.StoreImage()) {
    const QPoint offset = FArea.mapTo(FArea.window(), QPoint(0, 0));
    FArea.backingStore()->beginPaint(FStoreStale.translated(offset));
    FArea.CopyRegionInto(*image, FStoreStale, offset);
    FArea.backingStore()->endPaint();
  }
  FStoreStale = QRegion();
}

void XScreenPresenter::BeforeQtSendsPixels(const QRegion& region) {
  if (region.isEmpty()) return;
  if (FTransport && region.intersects(FPresented)) {
    if (!FTransport->Finish()) Break("the window is gone, or the X connection broke");
    FPresented = QRegion();
  }
  FQtSent |= region;
}
