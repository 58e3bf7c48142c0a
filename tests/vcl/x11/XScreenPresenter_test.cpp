// The X path as a window uses it: a client area on Qt's X platform, in an X server of the test's
// own (the test runs under xvfb-run), whose pixels travel on the program's own connection while
// Qt keeps a copy in its backing store for the times it sends them itself.
#include "XScreenPresenter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ClientArea.h"
#include "QtPlatform.h"
#include "TestDisplay.h"
#include "WinTypes.h"

namespace {

constexpr int Width = 40;
constexpr int Height = 30;
constexpr std::uint32_t Presented = 0x00336699;

std::unique_ptr<ScreenPresenter> SharedMemory(ClientArea& area) {
  std::string whyNot;
  return XScreenPresenter::OpenSharedMemory(area, whyNot);
}
std::unique_ptr<ScreenPresenter> ImageRequests(ClientArea& area) {
  std::string whyNot;
  return XScreenPresenter::OpenImageRequests(area, whyNot);
}

void Fill(ClientArea& area, std::uint32_t pixel) {
  const SurfaceView view = area.Pixels();
  for (int y = 0; y < view.Height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(view.Bits + y * view.Pitch);
    for (int x = 0; x < view.Width; ++x) row[x] = pixel;
  }
}

class XScreenPresenterStore : public testing::TestWithParam<ScreenPresenterChooser> {};

// Qt sends what its store holds of an uncovered window before the paint handler runs: the frames
// the program's own connection put since must be in that store by then, or the window shows older
// pixels until the handler has drawn again.
TEST_P(XScreenPresenterStore, HoldsWhatWasPresentedWhenTheWindowIsExposed) {
  ASSERT_TRUE(QtRunsOnX11()) << "the test runs on Qt's X platform, in xvfb-run";
  QWidget top;
  auto* area = new ClientArea(&top, GetParam());
  area->ResizeSurface(Width, Height);
  top.resize(Width, Height);
  top.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
  area->WatchExposures(top.windowHandle());
  QApplication::processEvents();
  ASSERT_NE(area->StoreImage(), nullptr) << "Qt's store holds another format than the window's";

  Fill(*area, Presented);
  area->Flush(RECT{0, 0, Width, Height});
  area->WaitUntilRead();

  QExposeEvent expose(QRegion(0, 0, Width, Height));
  QCoreApplication::sendEvent(top.windowHandle(), &expose);
  const QImage* store = area->StoreImage();
  ASSERT_NE(store, nullptr);
  const QPoint at = area->mapTo(&top, QPoint(Width / 2, Height / 2));
  EXPECT_EQ(store->pixel(at) & 0xFFFFFFu, Presented);
}

INSTANTIATE_TEST_SUITE_P(EachTransport, XScreenPresenterStore,
                         testing::Values(SharedMemory, ImageRequests));

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  const char* display = std::getenv("DISPLAY");
  InstallTestDisplay();
  XScreenPresenter::PrepareQt();
  StartQtApplication(argc, argv, display != nullptr ? display : "");
  return RUN_ALL_TESTS();
}
