/*
 * Makes predictable pictures, hands them to the form, and reads the results back as plain RGB
 * values for comparison. Colours start in the pattern functions and reach the form either through
 * JPEG files that are written before it is created or through bitmaps put directly into its
 * picture members. The expected blend is computed here with ordinary arithmetic, so it doesn't
 * depend on the blend table under test. The application is initialised once and shared by the
 * tests of a process, while the form, message sink, picture folder, timer source and GDI faults
 * are reset after each test.
 */
#include "LumarisFixture.h"

#include <QInputDevice>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "Display.h"
#include "EncodeJpeg.h"
#include "Gdi.h"
#include "GdiTestHooks.h"
#include "TApplication.h"
#include "TestClock.h"
#include "WindowSurface.h"

// The casts to int make the channels print as numbers; a BYTE would be written as a character.
std::ostream& operator<<(std::ostream& out, const Rgb& colour) {
  return out << "(" << int(colour.Red) << ", " << int(colour.Green) << ", " << int(colour.Blue)
             << ")";
}

// The sums are computed as int and the cast keeps them modulo 256, so larger positions wrap: at
// (39, 29) red is 360, stored as 104.
Rgb PatternA(int x, int y) {
  return {static_cast<BYTE>(x * 7 + y * 3), static_cast<BYTE>(255 - x * 5 - y),
          static_cast<BYTE>(x * y + 17)};
}

// Negative values wrap as well: at (39, 29) red is 250 - 429 - 58 = -237, stored as 19.
Rgb PatternB(int x, int y) {
  return {static_cast<BYTE>(250 - x * 11 - y * 2), static_cast<BYTE>(x * 3 + y * 9 + 40),
          static_cast<BYTE>((x ^ y) * 13)};
}

std::unique_ptr<TBitmap> MakeBitmap(int width, int height, int bitCount,
                                    const PixelFunction& pixel) {
  std::vector<RGBQUAD> greys;
  if (bitCount == 8) {
    for (int index = 0; index < 256; ++index) {
      const BYTE grey = static_cast<BYTE>(index);
      greys.push_back({grey, grey, grey, 0});
    }
  }
  HBITMAP handle =
      CreateBitmapStorage(width, height, bitCount, greys.empty() ? nullptr : greys.data(),
                          static_cast<int>(greys.size()));
  if (handle == nullptr) throw std::runtime_error("CreateBitmapStorage failed");
  BitmapView view;
  if (!GetBitmapView(handle, &view)) throw std::runtime_error("GetBitmapView failed");
  const int bytes = bitCount / 8;
  // Other bit counts keep their zeroed pixels.
  const bool written = bitCount == 8 || bitCount == 24 || bitCount == 32;
  for (int y = 0; written && y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb colour = pixel(x, y);
      // Rows are Pitch bytes apart, which can be more than width * bytes because of padding.
      BYTE* at = view.Bits + y * view.Pitch + x * bytes;
      if (bitCount == 8) {
        at[0] = colour.Red;
      } else {
        // Colour pixels are stored blue first. In a 32-bit pixel the fourth byte is not written.
        at[0] = colour.Blue;
        at[1] = colour.Green;
        at[2] = colour.Red;
      }
    }
  }
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->AdoptHandle(handle);
  return bitmap;
}

// The position must lie inside the bitmap, as nothing checks it. An 8-bit pixel is an index and
// gets its colour from the palette; deeper pixels are read as blue, green, red.
Rgb BitmapPixel(TBitmap& bitmap, int x, int y) {
  BitmapView view;
  if (!GetBitmapView(bitmap.Handle(), &view)) throw std::runtime_error("GetBitmapView failed");
  const BYTE* at = view.Bits + y * view.Pitch;
  if (view.BitCount == 8) {
    const RGBQUAD entry = view.Palette[at[x]];
    return {entry.rgbRed, entry.rgbGreen, entry.rgbBlue};
  }
  at += x * (view.BitCount / 8);
  return {at[2], at[1], at[0]};
}

std::vector<std::vector<Rgb>> BitmapPixels(TBitmap& bitmap) {
  std::vector<std::vector<Rgb>> rows(static_cast<std::size_t>(bitmap.Height()));
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) rows[y].push_back(BitmapPixel(bitmap, x, y));
  }
  return rows;
}

Rgb SurfacePixel(TForm& form, int x, int y) {
  const SurfaceView view = form.Surface().Pixels();
  const BYTE* at = view.Bits + y * view.Pitch + x * view.Format.BytesPerPixel();
  return {at[2], at[1], at[0]};
}

// For a = 10, b = 5 and level 64 the step is -320 / 128 = -2, giving 8; rounding down would give
// 7.
BYTE ExpectedChannel(int a, int b, int level) {
  // Integer division in C++ truncates toward zero, as the rule does.
  return static_cast<BYTE>(a + level * (b - a) / 128);
}

Rgb ExpectedBlend(const Rgb& a, const Rgb& b, int level) {
  return {ExpectedChannel(a.Red, b.Red, level), ExpectedChannel(a.Green, b.Green, level),
          ExpectedChannel(a.Blue, b.Blue, level)};
}

// The counter lives inside the closure, so each call to this function starts again with the first
// reading.
void AlternateTimerReadings(DWORD first, DWORD second) {
  SetTimeSourceForTesting([first, second, next = std::size_t{0}]() mutable {
    return next++ % 2 == 0 ? first : second;
  });
}

void WriteJpeg(const TempFolder& folder, const std::string& name, int width, int height,
               const PixelFunction& pixel, bool greyscale) {
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb colour = pixel(x, y);
      // A greyscale picture still goes to the encoder as three bytes per pixel, with red repeated
      // in each.
      rgb.insert(rgb.end(), {colour.Red, greyscale ? colour.Red : colour.Green,
                             greyscale ? colour.Red : colour.Blue});
    }
  }
  folder.Write(name, jpeg::EncodeJpeg(rgb, width, height, 100, false, greyscale));
}

void InitializeApplicationOnce() {
  static const bool initialized = [] {
    // The final 0 keeps a platform already chosen in the environment. The variable must be set
    // before Initialize.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt keeps its list of input devices in a static made on first use. Made here, before the
    // application registers its exit-time shutdown, it outlives the application object, whose
    // destruction deletes the keyboard device that key events make on the offscreen platform.
    QInputDevice::devices();
    Display::Install(PixelFormat::Rgb32());
    Application->Initialize();
    return true;
  }();
  (void)initialized;
}

void LumarisFormTest::SetUp() {
  InitializeApplicationOnce();
  PreviousSink = SetMessageSink(&Messages);
  TForm1::PictureFolderOverride = Folder.Path();
}

// Forms are destroyed while the sink and the other hooks are still in place. The previous sink
// comes back at the end, before the Messages member it replaces goes away with the fixture.
void LumarisFormTest::TearDown() {
  Application->DestroyForms();
  Form1 = nullptr;
  TForm1::PictureFolderOverride.clear();
  ClearGdiFaults();
  SetTimeSourceForTesting({});
  SetMessageSink(PreviousSink);
}

void LumarisFormTest::CreateFormWithPictures() {
  WriteJpeg(Folder, "Velkora1.jpg", PictureWidth, PictureHeight, PatternA);
  WriteJpeg(Folder, "k&t.jpg", PictureWidth, PictureHeight, PatternB);
  CreateForm();
}

void LumarisFormTest::CreateForm() {
  Application->CreateForm(Form1, Form1Description());
}

void LumarisFormTest::UsePictures(std::unique_ptr<TBitmap> pic1, std::unique_ptr<TBitmap> pic2) {
  Form().Pic1 = std::move(pic1);
  Form().Pic2 = std::move(pic2);
  Form().PicBlend = std::make_unique<TBitmap>();
  // Reads the picture from the form because the pic1 parameter is empty after the move. Picture 1
  // must therefore not be null.
  Form().PicBlend->Assign(*Form().Pic1);
}

void LumarisFormTest::ProcessMessages() {
  Application->ProcessMessages();
}

std::vector<std::string> LumarisFormTest::MessageTexts() const {
  return Messages.Texts();
}
