// One frame of the "Pixel" and "DIBits" methods on the real form, offscreen, with pictures made
// in memory, and the DIB kernel alone on buffers of the same size; each frame reports the share
// of its time that the blend kernel takes (kernel_share).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "BlendDIB24.h"
#include "BlendTable.h"
#include "Display.h"
#include "Gdi.h"
#include "LumarisU.h"
#include "MessageSink.h"
#include "TApplication.h"

namespace {

using Clock = std::chrono::steady_clock;

// The application and the form, made once in main and destroyed there, while the stand-ins'
// tables still exist. The form's own pictures are not loaded (the folder holds none); every
// benchmark puts pictures of its size in their place.
class HeadlessForm {
 public:
  HeadlessForm() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Display::Install(PixelFormat::Rgb32());
    Application->Initialize();
    PreviousSink = SetMessageSink(&Sink);
    TForm1::PictureFolderForTesting = "/nonexistent-lumaris-pictures/";
    Application->CreateForm(Form1, Form1Description());
  }
  ~HeadlessForm() {
    Application->DestroyForms();
    SetMessageSink(PreviousSink);
  }
  HeadlessForm(const HeadlessForm&) = delete;
  HeadlessForm& operator=(const HeadlessForm&) = delete;

 private:
  RecordingMessageSink Sink;
  MessageSink* PreviousSink = nullptr;
};

TForm1& Form() {
  return *Form1;
}

// A 24-bit picture with a smooth pattern that differs between the two seeds.
std::unique_ptr<TBitmap> MakePicture(int width, int height, int seed) {
  HBITMAP handle = CreateBitmapStorage(width, height, 24);
  BitmapView view;
  GetBitmapView(handle, &view);
  for (int y = 0; y < height; ++y) {
    BYTE* row = view.Bits + y * view.Pitch;
    for (int x = 0; x < width; ++x) {
      row[3 * x] = static_cast<BYTE>(x * seed + y);
      row[3 * x + 1] = static_cast<BYTE>(y * seed - x);
      row[3 * x + 2] = static_cast<BYTE>((x ^ y) * seed);
    }
  }
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->AdoptHandle(handle);
  return bitmap;
}

void UsePictures(TForm1& form, int width, int height) {
  form.Pic1 = MakePicture(width, height, 3);
  form.Pic2 = MakePicture(width, height, 7);
  form.PicBlend = std::make_unique<TBitmap>();
  form.PicBlend->Assign(*form.Pic1);
}

// Seconds per call of the table build and BlendDIB24 over three blocks of the DIB row layout.
double KernelSeconds(int width, int height) {
  const std::size_t size = static_cast<std::size_t>(DibRowLength(width, 24)) * height;
  std::vector<BYTE> a(size, 10), b(size, 200), result(size);
  constexpr int calls = 100;
  const auto start = Clock::now();
  for (int call = 0; call < calls; ++call) {
    BuildBlendTable(call % 128 + 1);
    BlendDIB24(width, height, a.data(), b.data(), result.data());
    benchmark::DoNotOptimize(result.data());
  }
  return std::chrono::duration<double>(Clock::now() - start).count() / calls;
}

void Frame(benchmark::State& state, void (TForm1::*render)()) {
  TForm1& form = Form();
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  UsePictures(form, width, height);
  int level = 1;
  double frameSeconds = 0;
  for (auto _ : state) {
    form.FadeLevel = level;
    level = level % 128 + 1;
    const auto start = Clock::now();
    (form.*render)();
    frameSeconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  const double perFrame = frameSeconds / static_cast<double>(state.iterations());
  state.counters["kernel_share"] = KernelSeconds(width, height) / perFrame;
  state.SetItemsProcessed(state.iterations() * width * height);
}

void PixelFrame(benchmark::State& state) {
  Frame(state, &TForm1::RenderPixel);
}
void DIBitsFrame(benchmark::State& state) {
  Frame(state, &TForm1::RenderDIBits);
}

void KernelAlone(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const std::size_t size = static_cast<std::size_t>(DibRowLength(width, 24)) * height;
  std::vector<BYTE> a(size, 10), b(size, 200), result(size);
  int level = 1;
  for (auto _ : state) {
    BuildBlendTable(level);
    level = level % 128 + 1;
    BlendDIB24(width, height, a.data(), b.data(), result.data());
    benchmark::DoNotOptimize(result.data());
  }
  state.SetItemsProcessed(state.iterations() * width * height);
}

BENCHMARK(PixelFrame)->Args({320, 240})->Args({640, 480})->Unit(benchmark::kMillisecond);
BENCHMARK(DIBitsFrame)->Args({320, 240})->Args({640, 480})->Unit(benchmark::kMillisecond);
BENCHMARK(KernelAlone)->Args({320, 240})->Args({640, 480})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  HeadlessForm form;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
