// The client area's copy of its pixels into Qt's backing store, in the store's own format.
#include "ClientArea.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cstdint>

namespace {

std::unique_ptr<ScreenPresenter> NoPresenter(ClientArea&) {
  return nullptr;
}

constexpr int Width = 3;
constexpr int Height = 2;
constexpr QPoint Offset(1, 2);
const QColor Untouched(10, 20, 30, 40);

// The pixel at (x, y) of the pattern the area holds.
QColor PatternAt(int x, int y) {
  return QColor(40 * x + 10, 60 * y + 20, 7 * (x + y) + 100);
}

// The test display has 32 bits a pixel: blue, green, red and a fourth byte that is no alpha. The
// program's bitmaps leave it 0, as here.
void PaintPattern(ClientArea& area) {
  area.ResizeSurface(Width, Height);
  const SurfaceView view = area.Pixels();
  for (int y = 0; y < Height; ++y) {
    BYTE* row = view.Bits + y * view.Pitch;
    for (int x = 0; x < Width; ++x) {
      const QColor c = PatternAt(x, y);
      row[4 * x] = static_cast<std::uint8_t>(c.blue());
      row[4 * x + 1] = static_cast<std::uint8_t>(c.green());
      row[4 * x + 2] = static_cast<std::uint8_t>(c.red());
      row[4 * x + 3] = 0;
    }
  }
}

class ClientAreaStore : public testing::TestWithParam<QImage::Format> {};

// The window's pixels land at their offset in the store, opaque whether or not the store has an
// alpha channel (a compositor's window buffer has one, and would show the fourth byte's 0 as
// transparent); the rest of the store keeps what it held.
TEST_P(ClientAreaStore, CopiesTheRegionOpaqueToItsOffset) {
  ClientArea area(nullptr, NoPresenter);
  PaintPattern(area);
  QImage store(Width + 2, Height + 3, GetParam());
  store.fill(Untouched);
  const QColor before = store.pixelColor(0, 0);

  ASSERT_TRUE(area.CopyRegionInto(store, QRegion(0, 0, Width, Height), Offset));

  for (int y = 0; y < store.height(); ++y)
    for (int x = 0; x < store.width(); ++x) {
      const QPoint at(x, y);
      const QRect copied(Offset, QSize(Width, Height));
      const QColor want = copied.contains(at) ? PatternAt(x - Offset.x(), y - Offset.y()) : before;
      EXPECT_EQ(store.pixelColor(at).rgba(), want.rgba()) << "at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ClientAreaStore,
                         testing::Values(QImage::Format_RGB32, QImage::Format_ARGB32,
                                         QImage::Format_ARGB32_Premultiplied),
                         [](const testing::TestParamInfo<QImage::Format>& info) {
                           switch (info.param) {
                             case QImage::Format_RGB32:
                               return std::string("Rgb32");
                             case QImage::Format_ARGB32:
                               return std::string("Argb32");
                             default:
                               return std::string("Argb32Premultiplied");
                           }
                         });

}  // namespace
