// The least a "DDraw" frame in an X window can cost: a plain loop of the same blend straight into
// memory shared with the X server. Each frame builds the table, blends two pictures with the
// program's kernel into one of two MIT-SHM segments in turn, puts the segment onto a window at
// (0, 100) and waits until the server has read it, as the frame benchmark's done_us waits (a reply
// to a request sent after the put). The window is the X server's named by DISPLAY, which must have
// MIT-SHM; its depth picks the kernel (16: 5-6-5, 24: 32-bit pixels).
//
// Run it on the same server as `lumaris-bench --platform x11` and compare its done_us_median with
// the "DDraw" row's done_us.
#include <benchmark/benchmark.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BlendSurface16.h"
#include "BlendSurface24.h"
#include "BlendTable.h"

namespace {

constexpr int PictureTop = 100;

template <typename T>
struct Freed {
  void operator()(T* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, Freed<T>>;

struct Disconnect {
  void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

// One System V segment that the server has attached too; gone from the system once both let go.
class Segment {
 public:
  Segment(xcb_connection_t* c, std::size_t bytes) : X(c) {
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) return;
    void* address = shmat(id, nullptr, 0);
    if (address != reinterpret_cast<void*>(-1)) Address = static_cast<BYTE*>(address);
    Seg = xcb_generate_id(c);
    const Reply<xcb_generic_error_t> error(
        xcb_request_check(c, xcb_shm_attach_checked(c, Seg, static_cast<std::uint32_t>(id), 1)));
    shmctl(id, IPC_RMID, nullptr);
    Attached = Address != nullptr && !error;
  }
  ~Segment() {
    if (Attached) xcb_shm_detach(X, Seg);
    if (Address != nullptr) shmdt(Address);
  }
  Segment(const Segment&) = delete;
  Segment& operator=(const Segment&) = delete;

  xcb_connection_t* X;
  BYTE* Address = nullptr;
  std::uint32_t Seg = 0;
  bool Attached = false;
};

struct Screen {
  Connection X;
  xcb_screen_t* Root = nullptr;
  std::uint32_t Window = 0;
  std::uint32_t Context = 0;
};

// A window of the pictures' width and 100 rows more, mapped and shown; empty when no X server with
// MIT-SHM answers.
std::string OpenScreen(Screen& screen, int width, int height) {
  screen.X.reset(xcb_connect(nullptr, nullptr));
  xcb_connection_t* c = screen.X.get();
  if (xcb_connection_has_error(c)) return "no X server answers on DISPLAY";
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
  if (shm == nullptr || !shm->present) return "the X server lacks MIT-SHM";
  screen.Root = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  if (screen.Root->root_depth != 24 && screen.Root->root_depth != 16)
    return "the X screen's depth is neither 24 nor 16";
  screen.Window = xcb_generate_id(c);
  const std::uint32_t values[] = {screen.Root->black_pixel, XCB_EVENT_MASK_EXPOSURE};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, screen.Window, screen.Root->root, 0, 0,
                    static_cast<std::uint16_t>(width),
                    static_cast<std::uint16_t>(height + PictureTop), 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen.Root->root_visual,
                    XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
  screen.Context = xcb_generate_id(c);
  const std::uint32_t noExposures = 0;
  xcb_create_gc(c, screen.Context, screen.Window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  xcb_map_window(c, screen.Window);
  xcb_flush(c);
  // A put onto a window that is not shown yet would draw nothing, and cost nothing.
  while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
    const bool exposed = (event->response_type & 0x7F) == XCB_EXPOSE;
    std::free(event);
    if (exposed) return {};
  }
  return "the X connection broke";
}

std::vector<BYTE> Noise(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<BYTE> bytes(size);
  for (BYTE& b : bytes) b = static_cast<BYTE>(random());
  return bytes;
}

DDSURFACEDESC Desc(int width, int height, int bits) {
  DDSURFACEDESC desc{};
  desc.dwSize = sizeof desc;
  desc.dwWidth = static_cast<DWORD>(width);
  desc.dwHeight = static_cast<DWORD>(height);
  desc.lPitch = width * bits / 8;
  desc.ddpfPixelFormat.dwSize = sizeof desc.ddpfPixelFormat;
  desc.ddpfPixelFormat.dwRGBBitCount = static_cast<DWORD>(bits);
  const bool packed = bits == 16;
  desc.ddpfPixelFormat.dwRBitMask = packed ? 0xF800 : 0xFF0000;
  desc.ddpfPixelFormat.dwGBitMask = packed ? 0x07E0 : 0x00FF00;
  desc.ddpfPixelFormat.dwBBitMask = packed ? 0x001F : 0x0000FF;
  return desc;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

void BM_BlendIntoSharedMemoryAndPut(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  Screen screen;
  if (const std::string why = OpenScreen(screen, width, height); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  xcb_connection_t* c = screen.X.get();
  const int bits = screen.Root->root_depth == 16 ? 16 : 32;
  const DDSURFACEDESC desc = Desc(width, height, bits);
  const std::size_t bytes = static_cast<std::size_t>(desc.lPitch) * height;
  const std::vector<BYTE> picture1 = Noise(bytes, 1);
  const std::vector<BYTE> picture2 = Noise(bytes, 2);
  Segment first(c, bytes);
  Segment second(c, bytes);
  if (!first.Attached || !second.Attached) {
    state.SkipWithError("the X server refused the shared memory");
    return;
  }
  Segment* segments[] = {&first, &second};
  // The kernel the program's "DDraw" frame runs, the best this processor has.
  const auto blend = [bits](const void* a, const void* b, void* result, const DDSURFACEDESC& d) {
    if (bits == 16) {
      BlendSurface16(a, b, result, d, d, d);
    } else {
      BlendSurface24(a, b, result, d, d, d);
    }
  };

  std::vector<double> doneMicros;
  int frame = 0;
  for (auto _ : state) {
    const Segment& target = *segments[frame % 2];
    const int level = frame % BlendLevelMax + 1;
    const auto start = std::chrono::steady_clock::now();
    BuildBlendTable(level);
    blend(picture1.data(), picture2.data(), target.Address, desc);
    xcb_shm_put_image(c, screen.Window, screen.Context, static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(height), 0, 0, static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(height), 0, PictureTop, screen.Root->root_depth,
                      XCB_IMAGE_FORMAT_Z_PIXMAP, 0, target.Seg, 0);
    const Reply<xcb_get_input_focus_reply_t> read(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (!read) {
      state.SkipWithError("the X connection broke");
      break;
    }
    state.SetIterationTime(took.count());
    doneMicros.push_back(took.count() * 1e6);
    ++frame;
  }
  state.counters["done_us_median"] = Median(doneMicros);
}

BENCHMARK(BM_BlendIntoSharedMemoryAndPut)
    ->ArgNames({"width", "height"})
    ->Args({320, 300})
    ->Args({640, 480})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
