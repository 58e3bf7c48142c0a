#pragma once
// The shared fixture of the program's tests: one offscreen application on a 32-bit display, the
// real form TForm1 made from its description through Application->CreateForm, pictures written as
// JPEG files into a folder of the test's own (or made in memory), and every message box recorded.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "LumarisU.h"
#include "MessageSink.h"
#include "RecordingMessageSink.h"
#include "TBitmap.h"
#include "TempFolder.h"
#include "WinTypes.h"

struct Rgb {
  BYTE Red = 0;
  BYTE Green = 0;
  BYTE Blue = 0;
  bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& colour);

// The colour of a picture pixel at (x, y), counted from the top-left corner.
using PixelFunction = std::function<Rgb(int x, int y)>;

// Patterns that differ in every channel from pixel to pixel and between the two pictures.
Rgb PatternA(int x, int y);
Rgb PatternB(int x, int y);

// A bitmap made in memory: 24 or 32 bits from the colours, 8 bits with a grey palette whose index
// is the colour's red channel; other bit counts with their pixels zeroed.
std::unique_ptr<TBitmap> MakeBitmap(int width, int height, int bitCount,
                                    const PixelFunction& pixel);
// A pixel of a bitmap of 8, 24 or 32 bits, read from its storage.
Rgb BitmapPixel(TBitmap& bitmap, int x, int y);
// All pixels of a bitmap, rows top-down.
std::vector<std::vector<Rgb>> BitmapPixels(TBitmap& bitmap);
// A pixel of the form's window surface (24- or 32-bit display) at a client position.
Rgb SurfacePixel(TForm& form, int x, int y);

// The channel rule computed on its own: a + trunc(level * (b - a) / 128).
BYTE ExpectedChannel(int a, int b, int level);
Rgb ExpectedBlend(const Rgb& a, const Rgb& b, int level);

// The timer reads first, second, first, second, ...: a frame's start and end, once per frame.
void AlternateTimerReadings(DWORD first, DWORD second);

// Writes a JPEG of the pattern into the folder at the best quality (greyscale: one component,
// from the red channel).
void WriteJpeg(const TempFolder& folder, const std::string& name, int width, int height,
               const PixelFunction& pixel, bool greyscale = false);

// Initialises the application once per process, on an in-memory 32-bit display.
void InitializeApplicationOnce();

class LumarisFormTest : public ::testing::Test {
 protected:
  static constexpr int PictureWidth = 40;
  static constexpr int PictureHeight = 30;

  void SetUp() override;
  void TearDown() override;

  // Writes the two default pictures (PatternA and PatternB, PictureWidth x PictureHeight) into
  // the folder and creates the form.
  void CreateFormWithPictures();
  // Creates the form from whatever the folder holds.
  void CreateForm();
  // Puts pictures made in memory in place of the loaded ones; PicBlend becomes a copy of picture
  // 1, as at start. The DirectDraw surfaces are left as they are.
  void UsePictures(std::unique_ptr<TBitmap> pic1, std::unique_ptr<TBitmap> pic2);
  // Runs posted paint requests and other pending messages.
  void ProcessMessages();

  TForm1& Form() { return *Form1; }
  std::vector<std::string> MessageTexts() const;

  // The program's folder in a test.
  TempFolder Folder;
  RecordingMessageSink Messages;

 private:
  MessageSink* PreviousSink = nullptr;
};

// A fixture for one renderer: the form with the default pictures, and one frame at a level.
template <void (TForm1::*Renderer)()>
class RendererTest : public LumarisFormTest {
 protected:
  void SetUp() override {
    LumarisFormTest::SetUp();
    CreateFormWithPictures();
  }
  void Frame(int level) {
    Form().FadeLevel = level;
    (Form().*Renderer)();
  }
};
