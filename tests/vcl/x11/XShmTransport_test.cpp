#include "XShmTransport.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "SurfaceMemory.h"
#include "XPutImageTransport.h"

namespace {

// Why a test is skipped where no Xvfb starts. scripts/test.sh, which runs where Xvfb is installed,
// fails on this reason in a test's output.
constexpr const char* NoServer = "Xvfb does not start here";

// An Xvfb server of the test's own on a free display, with one window covering its screen.
class XServer {
 public:
  XServer(int depth, int width, int height, bool sharedMemory = true) {
    int fds[2];
    if (pipe(fds) != 0) return;
    Pid = fork();
    if (Pid == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      const std::string screen =
          std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
      std::vector<const char*> argv = {"Xvfb", "-displayfd",   fd.c_str(),  "-screen",
                                       "0",    screen.c_str(), "-nolisten", "tcp"};
      if (!sharedMemory) argv.insert(argv.end(), {"-extension", "MIT-SHM"});
      argv.push_back(nullptr);
      execvp("Xvfb", const_cast<char* const*>(argv.data()));
      _exit(127);
    }
    close(fds[1]);
    char number[16] = {};
    std::size_t got = 0;
    while (got + 1 < sizeof number && read(fds[0], number + got, 1) == 1 && number[got] != '\n')
      ++got;
    close(fds[0]);
    if (got > 0) Name = ":" + std::string(number, got);
    if (!Name.empty()) Connect(width, height);
  }
  ~XServer() {
    if (Connection) xcb_disconnect(Connection);
    if (Pid > 0) {
      kill(Pid, SIGTERM);
      waitpid(Pid, nullptr, 0);
    }
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool Running() const { return Window != 0; }

  void Fill(std::uint32_t pixel, int width, int height) {
    const xcb_gcontext_t gc = xcb_generate_id(Connection);
    xcb_create_gc(Connection, gc, Window, XCB_GC_FOREGROUND, &pixel);
    const xcb_rectangle_t all{0, 0, static_cast<std::uint16_t>(width),
                              static_cast<std::uint16_t>(height)};
    xcb_poly_fill_rectangle(Connection, Window, gc, 1, &all);
    xcb_free_gc(Connection, gc);
    Sync();
  }

  // The window's row `y`, columns 0 to width - 1, as pixels of `bytes` bytes.
  std::vector<std::uint32_t> Row(int y, int width, int bytes) {
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(
            Connection,
            xcb_get_image(Connection, XCB_IMAGE_FORMAT_Z_PIXMAP, Window, 0,
                          static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width), 1, ~0u),
            nullptr),
        &std::free);
    std::vector<std::uint32_t> row;
    if (!image) return row;
    const std::uint8_t* data = xcb_get_image_data(image.get());
    for (int x = 0; x < width; ++x) {
      std::uint32_t pixel = 0;
      std::memcpy(&pixel, data + x * bytes, bytes);
      row.push_back(pixel);
    }
    return row;
  }

  void DestroyWindow() {
    xcb_destroy_window(Connection, Window);
    Sync();
  }

  std::string Name;
  xcb_window_t Window = 0;

 private:
  void Connect(int width, int height) {
    Connection = xcb_connect(Name.c_str(), nullptr);
    if (xcb_connection_has_error(Connection)) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data;
    const xcb_window_t window = xcb_generate_id(Connection);
    const std::uint32_t overrideRedirect = 1;
    xcb_create_window(Connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0,
                      static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_OVERRIDE_REDIRECT,
                      &overrideRedirect);
    xcb_map_window(Connection, window);
    Sync();
    Window = window;
  }
  void Sync() {
    std::free(xcb_get_input_focus_reply(Connection, xcb_get_input_focus(Connection), nullptr));
  }

  pid_t Pid = -1;
  xcb_connection_t* Connection = nullptr;
};

// A surface whose every pixel differs from its neighbours and from the window's background, in
// memory the server can be handed, as a client area's is.
struct Pattern {
  Pattern(int width, int height, const PixelFormat& format)
      : Bytes(format.BytesPerPixel()),
        Pitch(width * Bytes + 12),
        Memory(static_cast<std::size_t>(Pitch) * height),
        View{Memory.data(), width, height, Pitch, format} {
    const std::uint32_t mask = format.RBitMask | format.GBitMask | format.BBitMask;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::uint32_t pixel = ((x * 2654435761u) ^ (y * 40503u) ^ 0x5a5a5a) & mask;
        std::memcpy(Memory.data() + y * Pitch + x * Bytes, &pixel, Bytes);
      }
    }
  }
  std::uint32_t At(int x, int y) const {
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, Memory.data() + y * Pitch + x * Bytes, Bytes);
    return pixel;
  }
  int Bytes;
  int Pitch;
  SurfaceMemory Memory;
  SurfaceView View;
};

bool Inside(const PresentRect& r, int x, int y) {
  return x >= r.X && x < r.X + r.Width && y >= r.Y && y < r.Y + r.Height;
}

constexpr std::uint32_t Background = 0x123;

// The ways onto an X window: shared memory, through its buffers or straight from the surface's
// own memory where its rows lie as the server takes them, and plain image requests where a server
// has none.
enum class Way { SharedMemory, SharedSurface, ImageRequests };

std::unique_ptr<XWindowConnection> OpenWay(Way way, const XServer& server,
                                           const PixelFormat& format) {
  if (way == Way::ImageRequests)
    return XPutImageTransport::Open(server.Name.c_str(), server.Window, format);
  return XShmTransport::Open(server.Name.c_str(), server.Window, format);
}

void ShareWhereAsked(Way way, XWindowConnection& presenter, const Pattern& pattern) {
  if (way == Way::SharedSurface)
    presenter.ShareSurface(pattern.Memory.File(), pattern.Memory.data(), pattern.Memory.size());
}

// A 32-bit surface's pixel on a window of 10 bits a channel: each channel's top bits repeat below.
std::uint32_t Widened(std::uint32_t pixel) {
  const auto widen = [](std::uint32_t v) { return v << 2 | v >> 6; };
  return widen((pixel >> 16) & 0xFF) << 20 | widen((pixel >> 8) & 0xFF) << 10 | widen(pixel & 0xFF);
}

struct PutCase {
  const char* Name;
  int Depth;
  PixelFormat Format;
  Way By = Way::SharedMemory;
};

void PrintTo(const PutCase& c, std::ostream* out) {
  *out << c.Name;
}

class PresenterPut : public testing::TestWithParam<PutCase> {};

// A rectangle of a padded surface lands at its offset in the window, inside the visible parts
// only; every other pixel keeps the background. Odd widths check the padding of the rows.
TEST_P(PresenterPut, PixelsLandInTheVisiblePartsOnly) {
  const PutCase& c = GetParam();
  constexpr int Width = 64;
  constexpr int Height = 48;
  XServer server(c.Depth, Width, Height, c.By != Way::ImageRequests);
  if (!server.Running()) GTEST_SKIP() << NoServer;
  server.Fill(Background, Width, Height);
  const Pattern pattern(37, 23, c.Format);
  auto presenter = OpenWay(c.By, server, c.Format);
  ASSERT_TRUE(presenter);
  ShareWhereAsked(c.By, *presenter, pattern);
  const PresentRect rect{2, 3, 33, 19};
  const int offsetX = 5;
  const int offsetY = 7;
  const std::vector<PresentRect> visible = {{7, 10, 31, 6}, {9, 18, 11, 9}};
  ASSERT_TRUE(presenter->Put(pattern.View, rect, offsetX, offsetY, visible));
  ASSERT_TRUE(presenter->Finish());
  for (int y = 0; y < Height; ++y) {
    const std::vector<std::uint32_t> row = server.Row(y, Width, pattern.Bytes);
    ASSERT_EQ(row.size(), static_cast<std::size_t>(Width));
    for (int x = 0; x < Width; ++x) {
      const bool shown =
          Inside({rect.X + offsetX, rect.Y + offsetY, rect.Width, rect.Height}, x, y) &&
          (Inside(visible[0], x, y) || Inside(visible[1], x, y));
      std::uint32_t expected = shown ? pattern.At(x - offsetX, y - offsetY) : Background;
      if (shown && c.Depth == 30) expected = Widened(expected);
      ASSERT_EQ(row[x], expected) << c.Name << " at (" << x << ", " << y << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Depths, PresenterPut,
    testing::Values(PutCase{"Depth24", 24, PixelFormat::Rgb32()},
                    PutCase{"Depth16", 16, PixelFormat::Rgb565()},
                    PutCase{"Depth15", 15, PixelFormat::Rgb555()},
                    PutCase{"Depth30", 30, PixelFormat::Rgb32()},
                    PutCase{"SurfaceDepth24", 24, PixelFormat::Rgb32(), Way::SharedSurface},
                    PutCase{"SurfaceDepth16", 16, PixelFormat::Rgb565(), Way::SharedSurface},
                    PutCase{"SurfaceDepth30", 30, PixelFormat::Rgb32(), Way::SharedSurface},
                    PutCase{"RequestsDepth24", 24, PixelFormat::Rgb32(), Way::ImageRequests},
                    PutCase{"RequestsDepth16", 16, PixelFormat::Rgb565(), Way::ImageRequests},
                    PutCase{"RequestsDepth30", 30, PixelFormat::Rgb32(), Way::ImageRequests}),
    [](const testing::TestParamInfo<PutCase>& info) { return std::string(info.param.Name); });

// A rectangle larger than one buffer, or than the longest request Xvfb takes (16 MiB), goes in
// bands of rows, each where it belongs.
class LargeRectangle : public testing::TestWithParam<Way> {};

TEST_P(LargeRectangle, ArrivesWhole) {
  constexpr int Width = 1024;
  constexpr int Height = 4400;  // 4096 rows of 4 KiB fill one 16 MiB buffer
  XServer server(24, Width, Height);
  if (!server.Running()) GTEST_SKIP() << NoServer;
  const Pattern pattern(Width, Height, PixelFormat::Rgb32());
  auto presenter = OpenWay(GetParam(), server, PixelFormat::Rgb32());
  ASSERT_TRUE(presenter);
  ShareWhereAsked(GetParam(), *presenter, pattern);
  ASSERT_TRUE(presenter->Put(pattern.View, {0, 0, Width, Height}, 0, 0, {{0, 0, Width, Height}}));
  ASSERT_TRUE(presenter->Finish());
  for (const int y : {0, 4095, 4096, Height - 1}) {
    const std::vector<std::uint32_t> row = server.Row(y, Width, 4);
    ASSERT_EQ(row.size(), static_cast<std::size_t>(Width));
    for (int x = 0; x < Width; ++x)
      ASSERT_EQ(row[x], pattern.At(x, y)) << "(" << x << ", " << y << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, LargeRectangle,
                         testing::Values(Way::SharedMemory, Way::SharedSurface,
                                         Way::ImageRequests));

// Put straight from the surface's memory, the pixels are read where they lie: once the presenter
// says the server no longer reads them, they change without showing, until they are put again.
TEST(XShmTransport, SurfaceChangesShowOnlyWhenPutAgain) {
  constexpr int Width = 32;
  XServer server(24, Width, 8);
  if (!server.Running()) GTEST_SKIP() << NoServer;
  Pattern pattern(Width, 8, PixelFormat::Rgb32());
  auto presenter = OpenWay(Way::SharedSurface, server, PixelFormat::Rgb32());
  ASSERT_TRUE(presenter);
  ShareWhereAsked(Way::SharedSurface, *presenter, pattern);
  const std::vector<PresentRect> all = {{0, 0, Width, 8}};
  const std::uint32_t first = pattern.At(3, 2);
  ASSERT_TRUE(presenter->Put(pattern.View, {0, 0, Width, 8}, 0, 0, all));
  ASSERT_TRUE(presenter->BeforeSurfaceChanges());
  const std::uint32_t changed = first ^ 0xFFFFFF;
  std::memcpy(pattern.Memory.data() + 2 * pattern.Pitch + 3 * 4, &changed, 4);
  ASSERT_TRUE(presenter->Finish());
  EXPECT_EQ(server.Row(2, Width, 4)[3], first);
  ASSERT_TRUE(presenter->Put(pattern.View, {3, 2, 1, 1}, 0, 0, all));
  ASSERT_TRUE(presenter->Finish());
  EXPECT_EQ(server.Row(2, Width, 4)[3], changed);
}

// Where the path cannot carry the pixels as they are, there is no presenter, the caller lets Qt
// show them, and the reason says why.
TEST(XShmTransport, OpensOnlyWhereTheServerTakesThePixelsAsTheyAre) {
  XServer depth24(24, 16, 16);
  XServer noSharedMemory(24, 16, 16, false);
  if (!depth24.Running() || !noSharedMemory.Running()) GTEST_SKIP() << NoServer;
  std::string why = "unchanged";
  EXPECT_TRUE(
      XShmTransport::Open(depth24.Name.c_str(), depth24.Window, PixelFormat::Rgb32(), &why));
  EXPECT_EQ(why, "unchanged");
  const struct {
    const char* Display;
    std::uint32_t Window;
    PixelFormat Format;
    const char* Reason;
  } refused[] = {
      {depth24.Name.c_str(), depth24.Window, PixelFormat::Rgb565(),
       "the window's pixels are not the display format's pixels"},
      {depth24.Name.c_str(), depth24.Window, PixelFormat::Rgb24(),
       "the window's pixels are not the display format's pixels"},
      {depth24.Name.c_str(), depth24.Window, PixelFormat::Palette8(),
       "the display has no true-colour format"},
      {depth24.Name.c_str(), depth24.Window + 1000, PixelFormat::Rgb32(),
       "the X server does not know the window"},
      {":4321", depth24.Window, PixelFormat::Rgb32(), "the X display does not answer a connection"},
      {noSharedMemory.Name.c_str(), noSharedMemory.Window, PixelFormat::Rgb32(),
       "the X server lacks MIT-SHM"},
  };
  for (const auto& c : refused) {
    why.clear();
    EXPECT_FALSE(XShmTransport::Open(c.Display, c.Window, c.Format, &why)) << c.Reason;
    EXPECT_EQ(why, c.Reason);
  }
}

// A window destroyed under the presenter makes it report the failure, and stay unusable.
class DestroyedWindow : public testing::TestWithParam<Way> {};

TEST_P(DestroyedWindow, EndsThePath) {
  XServer server(24, 16, 16);
  if (!server.Running()) GTEST_SKIP() << NoServer;
  const Pattern pattern(16, 16, PixelFormat::Rgb32());
  auto presenter = OpenWay(GetParam(), server, PixelFormat::Rgb32());
  ASSERT_TRUE(presenter);
  ShareWhereAsked(GetParam(), *presenter, pattern);
  server.DestroyWindow();
  const bool put = presenter->Put(pattern.View, {0, 0, 16, 16}, 0, 0, {{0, 0, 16, 16}});
  EXPECT_FALSE(put && presenter->Finish());
  EXPECT_FALSE(presenter->Put(pattern.View, {0, 0, 16, 16}, 0, 0, {{0, 0, 16, 16}}));
}

INSTANTIATE_TEST_SUITE_P(Ways, DestroyedWindow,
                         testing::Values(Way::SharedMemory, Way::SharedSurface,
                                         Way::ImageRequests));

}  // namespace

namespace {

// Image requests need nothing of the server but the window: they open where shared memory does
// not, and refuse what no way can show.
TEST(XPutImageTransport, OpensWithoutSharedMemoryAndRefusesOtherPixels) {
  XServer noSharedMemory(24, 16, 16, false);
  if (!noSharedMemory.Running()) GTEST_SKIP() << NoServer;
  std::string why = "unchanged";
  EXPECT_TRUE(XPutImageTransport::Open(noSharedMemory.Name.c_str(), noSharedMemory.Window,
                                       PixelFormat::Rgb32(), &why));
  EXPECT_EQ(why, "unchanged");
  EXPECT_FALSE(XPutImageTransport::Open(noSharedMemory.Name.c_str(), noSharedMemory.Window,
                                        PixelFormat::Rgb565(), &why));
  EXPECT_EQ(why, "the window's pixels are not the display format's pixels");
}

}  // namespace
