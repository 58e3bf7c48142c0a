#pragma once
// The path to an X server on an X connection of the program's own: through memory shared with the
// server (XShmTransport), or in plain image requests where it has none (XPutImageTransport). Qt's
// backing store keeps a copy of the presented pixels for the times it sends them itself (an expose,
// a paint of its own), and the two paths are ordered so that no older pixels of either arrive after
// newer ones.
#include <cstdint>
#include <memory>
#include <string>

#include "PixelFormat.h"
#include "ScreenPresenter.h"
#include "XWindowConnection.h"

class XScreenPresenter final : public ScreenPresenter {
 public:
  // X draws at coordinates of 16 bits with a sign, so no row past 32767 of a window can be shown,
  // and Qt's X backing store keeps a server pixmap of the window's size, which X refuses past 32767
  // rows: nothing of a taller window would be painted, the controls would stay black.
  static constexpr int TallestWindow = 32767;

  // Before Qt connects: Qt's own X backing store is told to send its pixels in its requests.
  static void PrepareQt();
  // The two ways the pixels travel to the server.
  enum class TransportKind { SharedMemory, ImageRequests };

  // Null, with the reason in `whyNot`, when Qt does not run on X or the X server cannot take this
  // transport for the area's window.
  static std::unique_ptr<ScreenPresenter> Open(ClientArea& area, TransportKind kind,
                                               std::string& whyNot);
  static std::unique_ptr<ScreenPresenter> OpenSharedMemory(ClientArea& area, std::string& whyNot) {
    return Open(area, TransportKind::SharedMemory, whyNot);
  }
  static std::unique_ptr<ScreenPresenter> OpenImageRequests(ClientArea& area, std::string& whyNot) {
    return Open(area, TransportKind::ImageRequests, whyNot);
  }

  const char* Name() const override { return FPathName; }
  bool Show(const QRect& rect) override;
  std::string Failure() const override { return FBroke; }
  void QtPaints(const QRegion& region) override;
  void Exposed() override;
  void Finish() override;
  void BeforePixelsChange() override;

 private:
  XScreenPresenter(ClientArea& area, TransportKind kind) : FArea(area), FKind(kind) {}
  // A mode change of the display needs a connection of the new format.
  bool FollowFormat();
  std::unique_ptr<XWindowConnection> OpenTransport(std::string& whyNot) const;
  // Qt sends pixels of the window's own area itself when it paints there or the window is
  // uncovered. Before that, the server reads every rectangle presented there; after it, before
  // the next one presented there, Qt's requests are through: no older pixels of either path may
  // arrive after newer ones. `region` is in the area's coordinates.
  void BeforeQtSendsPixels(const QRegion& region);
  // Copies what was presented since into Qt's backing store, for Qt to send.
  void RefreshStore();
  bool Break(std::string why);

  ClientArea& FArea;
  const TransportKind FKind;
  std::unique_ptr<XWindowConnection> FTransport;
  const char* FPathName = "X shared memory";
  PixelFormat FTransportFormat;
  std::string FBroke;
  QRegion FPresented;      // presented since the server last confirmed it read everything
  QRegion FQtSent;         // sent by Qt since its requests were last known to be through
  QRegion FStoreStale;     // presented, and not yet in Qt's backing store
  bool FQtShowed = false;  // the last rectangle went through Qt's store
};
