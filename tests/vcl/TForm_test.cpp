/*
 * Tests the form's geometry, painting, display formats and closing. Drawing passes through the
 * form's surface, whose pixels SurfacePixel reads directly, and on to the offscreen screen, which
 * OnScreen grabs; several tests compare the two. Invalidate and exposes merely request a paint,
 * which runs at the next ProcessMessages, while Repaint paints at once. The Paints counter tells
 * these paths apart, and OnPaintHook lets a test act inside the paint handler. Tests that change
 * the display mode set it back, because it applies beyond their own form.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QExposeEvent>
#include <QImage>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cstring>

#include "Exception.h"
#include "TestDisplay.h"
#include "TestForm.h"
#include "TestPictures.h"
#include "WindowSurface.h"

namespace {

DWORD SurfacePixel(WindowSurface& surface, int x, int y) {
  const SurfaceView view = surface.Pixels();
  DWORD value = 0;
  // Copies just the bytes of one pixel into a zeroed value, so on a little-endian machine a 16-bit
  // pixel leaves the upper half 0.
  std::memcpy(&value, view.Bits + y * view.Pitch + x * view.Format.BytesPerPixel(),
              view.Format.BytesPerPixel());
  return value;
}

// What Qt has put on the (offscreen) screen for the client area.
QImage OnScreen(TForm& form) {
  QWidget* client = form.ClientWidget();
  // Grabs from the screen because grabbing the widget would render it anew and hide a missing
  // flush.
  return client->screen()
      ->grabWindow(form.Window()->winId(), 0, 0, form.ClientWidth(), form.ClientHeight())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

class FormTest : public VclTest {};

TEST_F(FormTest, DescriptionSetsCaptionPositionAndSizes) {
  TTestForm* form = MakeForm();
  EXPECT_EQ(form->Caption(), "Test form: Überblendungen");
  EXPECT_EQ(form->Window()->windowTitle(), QString::fromUtf8("Test form: Überblendungen"));
  EXPECT_EQ(form->Left(), 180);
  EXPECT_EQ(form->Top(), 91);
  EXPECT_EQ(form->Width(), 333);
  EXPECT_EQ(form->Height(), 556);
  EXPECT_EQ(form->ClientWidth(), 325);
  EXPECT_EQ(form->ClientHeight(), 529);
  EXPECT_EQ(form->Surface().Pixels().Width, 325);
  EXPECT_EQ(form->Surface().Pixels().Height, 529);
  EXPECT_EQ(form->Window()->font().pointSize(), 8);
  EXPECT_NE(form->Handle(), nullptr);
  // The handle must lead back to this very surface object, not to an equal one.
  EXPECT_EQ(WindowSurfaceFromHandle(form->Handle()), &form->Surface());
}

TEST_F(FormTest, ClientHeightResizesTheSurfaceAndKeepsTheWidth) {
  TTestForm* form = MakeForm();
  form->SetClientHeight(400);
  EXPECT_EQ(form->ClientHeight(), 400);
  EXPECT_EQ(form->ClientWidth(), 325);
  // The designed height of 556 exceeds the client height of 529 by 27, and this margin is kept:
  // 400 + 27 = 427.
  EXPECT_EQ(form->Height(), 427);
  const SurfaceView view = form->Surface().Pixels();
  EXPECT_EQ(view.Width, 325);
  EXPECT_EQ(view.Height, 400);
  // A row needs 4 bytes for each of its 325 pixels; padding beyond that is allowed.
  EXPECT_GE(view.Pitch, 325 * 4);
  EXPECT_EQ(form->ClientWidget()->size(), QSize(325, 400));
}

TEST_F(FormTest, ClientHeightStopsAtTheTallestTheWindowSystemShows) {
  const struct {
    int Asked;
    // Heights up to 32767 are taken as asked and larger ones cut to it, for the form, its surface
    // and the Qt window alike. The last case shows that shrinking still works after a cut.
    int Made;
  } cases[] = {{32766, 32766}, {32767, 32767}, {32768, 32767}, {65600, 32767}, {400, 400}};
  TTestForm* form = MakeForm();
  for (const auto& c : cases) {
    form->SetClientHeight(c.Asked);
    EXPECT_EQ(form->ClientHeight(), c.Made) << "asked for " << c.Asked;
    EXPECT_EQ(form->Surface().Pixels().Height, c.Made) << "asked for " << c.Asked;
    EXPECT_EQ(form->Window()->height(), c.Made) << "asked for " << c.Asked;
  }
}

TEST_F(FormTest, ClientOriginIsTheClientAreaOnTheScreen) {
  TTestForm* form = MakeForm();
  form->Show();
  const POINT origin = form->Surface().ClientOrigin();
  const QPoint expected = form->ClientWidget()->mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(origin.x, expected.x());
  EXPECT_EQ(origin.y, expected.y());
}

TEST_F(FormTest, PaintRequestsCoalesce) {
  TTestForm* form = MakeForm();
  form->Invalidate();
  form->Invalidate();
  form->Invalidate();
  EXPECT_EQ(form->Paints, 0) << "nothing paints before messages are dispatched";
  Application->ProcessMessages();
  EXPECT_EQ(form->Paints, 1);
  Application->ProcessMessages();
  EXPECT_EQ(form->Paints, 1);
}

TEST_F(FormTest, RepaintPaintsBeforeReturningAndTakesOverAPendingRequest) {
  TTestForm* form = MakeForm();
  form->Invalidate();
  form->Repaint();
  EXPECT_EQ(form->Paints, 1);
  // Nothing may be left to dispatch: Repaint has used up the request that Invalidate made.
  Application->ProcessMessages();
  EXPECT_EQ(form->Paints, 1);
}

// The window system's expose of the form's window, as Qt delivers it.
void Expose(TForm& form) {
  QExposeEvent expose(QRegion(0, 0, form.ClientWidth(), form.ClientHeight()));
  // The event goes to the QWindow behind the widget, which exists only once the native window has
  // been created, so show the form before calling this.
  QCoreApplication::sendEvent(form.Window()->windowHandle(), &expose);
}

// Uncovered or mapped again, the window is painted by the paint handler, as on the original
// platform, not only from the stored pixels; the handler's drawing replaces what was stored.
TEST_F(FormTest, AnExposeRunsThePaintHandler) {
  TTestForm* form = MakeForm();
  form->Show();
  Application->ProcessMessages();
  // Showing the form may paint by itself, so the later counts are taken relative to this one.
  const int shown = form->Paints;
  auto picture = MakePatternBitmap(7, 5);
  form->OnPaintHook = [&](TTestForm& f) { f.Canvas().Draw(20, 100, *picture); };
  Expose(*form);
  Expose(*form);
  EXPECT_EQ(form->Paints, shown) << "the paint runs from a posted request";
  Application->ProcessMessages();
  EXPECT_EQ(form->Paints, shown + 1) << "exposes pending together paint once";
  // The 7x5 picture is drawn at (20, 100), so its last pixel (6, 4) lands on (26, 104).
  const COLORREF c = PatternColour(6, 4);
  // COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the channels are put
  // together anew; the mask drops alpha.
  EXPECT_EQ(OnScreen(*form).pixel(26, 104) & 0xFFFFFF,
            (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
}

TEST_F(FormTest, AHiddenWindowIsNotPainted) {
  TTestForm* form = MakeForm();
  form->Show();
  Application->ProcessMessages();
  form->Window()->hide();
  Application->ProcessMessages();
  const int shown = form->Paints;
  // The expose arrives although the window is hidden, and must not lead to a paint.
  Expose(*form);
  Application->ProcessMessages();
  EXPECT_EQ(form->Paints, shown);
}

TEST_F(FormTest, PaintErasesTheBackgroundFirst) {
  TTestForm* form = MakeForm();
  auto picture = MakePatternBitmap(3, 2);
  form->Canvas().Draw(0, 0, *picture);
  DWORD before = 0;
  // Runs inside the paint handler, after the erase, so it must find the background colour where
  // the picture's first pixel was.
  form->OnPaintHook = [&](TTestForm& f) { before = SurfacePixel(f.Surface(), 0, 0); };
  form->Repaint();
  EXPECT_EQ(before & 0xFFFFFF, 0xF0F0F0u);
}

TEST_F(FormTest, PaintHandlerErrorGoesToTheDefaultHandler) {
  TTestForm* form = MakeForm();
  form->OnPaintHook = [](TTestForm&) { throw Exception("Blt: surface lost"); };
  form->Invalidate();
  Application->ProcessMessages();
  // One error comes from the dispatched paint and one from this direct call, so two messages are
  // expected, and neither exception reaches the test.
  form->Repaint();
  EXPECT_EQ(Sink.Texts(), (std::vector<std::string>{"Blt: surface lost.", "Blt: surface lost."}));
}

TEST_F(FormTest, CanvasDrawingIsOnScreenWithoutDispatchingMessages) {
  TTestForm* form = MakeForm();
  form->Show();
  Application->ProcessMessages();
  auto picture = MakePatternBitmap(7, 5);
  form->Canvas().Draw(20, 100, *picture);
  // No messages are dispatched between Draw and this grab, so drawing itself has to carry the
  // pixels to the screen.
  const QImage screen = OnScreen(*form);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      const COLORREF c = PatternColour(x, y);
      const DWORD expected = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
      EXPECT_EQ(SurfacePixel(form->Surface(), 20 + x, 100 + y) & 0xFFFFFF, expected)
          << "surface pixel (" << x << ", " << y << ")";
      EXPECT_EQ(screen.pixel(20 + x, 100 + y) & 0xFFFFFF, expected)
          << "screen pixel (" << x << ", " << y << ")";
    }
  }
}

TEST_F(FormTest, SixteenBitDisplayKeepsTheSurfaceInItsFormat) {
  TTestForm* form = MakeForm();
  form->Show();
  Application->ProcessMessages();
  ChangeDisplayMode(PixelFormat::Rgb565());
  form->Repaint();
  const SurfaceView view = form->Surface().Pixels();
  // The results are gathered first and checked after the mode is back at 32 bits, so a failed
  // check cannot leave later tests in 16-bit mode.
  const bool is565 = view.Format == PixelFormat::Rgb565();
  const DWORD erased = SurfacePixel(form->Surface(), 0, 0);
  const QRgb shown = OnScreen(*form).pixel(0, 200);
  ChangeDisplayMode(PixelFormat::Rgb32());
  EXPECT_TRUE(is565);
  // 0xF0F0F0 in 5-6-5 by truncation: 30, 60, 30.
  EXPECT_EQ(erased, (30u << 11) | (60u << 5) | 30u);
  // The masks keep the 5 red and 6 green bits that the format stores; the bits below them depend
  // on how the pixel is widened.
  EXPECT_EQ(qRed(shown) & 0xF8, 0xF0);
  EXPECT_EQ(qGreen(shown) & 0xFC, 0xF0);
}

// A field of `bits` bits as a byte, its top bits repeated below it, as Qt shows 16-bit pixels.
int Widened(DWORD field, int bits) {
  // Shifts the field to the top of the byte and fills the gap with its highest bits. For 30 in 5
  // bits: 30 << 3 = 240, 240 >> 5 = 7, together 247, and the full field 31 gives 255.
  const DWORD value = field << (8 - bits);
  return static_cast<int>(value | (value >> bits));
}

struct PackedCase {
  const char* Name;
  PixelFormat Format;
  // Also fixes where red starts, at bit 5 + GreenBits: 11 for 5-6-5 and 10 for 5-5-5.
  int GreenBits;
};

// A rectangle away from the corner in every 16-bit colour pattern, flushed alone: what reaches the
// screen is each pixel's colour, in its place.
TEST_F(FormTest, SixteenBitPixelsReachTheScreenAsTheirColours) {
  const PackedCase cases[] = {{"5-6-5", PixelFormat::Rgb565(), 6},
                              {"5-5-5", PixelFormat::Rgb555(), 5}};
  TTestForm* form = MakeForm();
  form->Show();
  Application->ProcessMessages();
  for (const PackedCase& c : cases) {
    ChangeDisplayMode(c.Format);
    form->Repaint();
    const SurfaceView view = form->Surface().Pixels();
    constexpr int Left = 21, Top = 100, Columns = 37, Rows = 5;
    for (int y = 0; y < Rows; ++y) {
      for (int x = 0; x < Columns; ++x) {
        // Spreads varied values over the 15 bits that 5-5-5 uses. Pixel (1, 0) gets 2053 + 11 =
        // 2064, which is red 1, green 0, blue 16 in 5-6-5 but red 2, green 0, blue 16 in 5-5-5.
        const auto value = static_cast<WORD>((x * 2053 + y * 977 + 11) & 0x7FFF);
        std::memcpy(view.Bits + (Top + y) * view.Pitch + (Left + x) * 2, &value, 2);
      }
    }
    // The pixels were written straight into memory, so they reach the screen only through this
    // call. The right and bottom edges of a RECT are exclusive.
    form->Surface().Flush(RECT{Left, Top, Left + Columns, Top + Rows});
    const QImage screen = OnScreen(*form);
    for (int y = 0; y < Rows; ++y) {
      for (int x = 0; x < Columns; ++x) {
        // Has to repeat the formula used for writing, because the expected colour is worked out
        // from it and not read back from the surface.
        const DWORD value = (x * 2053 + y * 977 + 11) & 0x7FFF;
        const int g = c.GreenBits;
        const QRgb expected =
            qRgb(Widened(value >> (5 + g), 5), Widened((value >> 5) & ((1u << g) - 1), g),
                 Widened(value & 0x1F, 5));
        const QRgb shown = screen.pixel(Left + x, Top + y);
        ASSERT_EQ(shown & 0xFFFFFF, expected & 0xFFFFFF)
            << c.Name << ", pixel (" << x << ", " << y << ")" << std::hex << ": expected "
            << expected << ", got " << shown;
      }
    }
  }
  ChangeDisplayMode(PixelFormat::Rgb32());
}

TEST_F(FormTest, CloseRecordsTheRequestAndKeepsTheWindow) {
  TTestForm* form = MakeForm();
  form->Show();
  form->Close();
  // Close sets the application's flag and nothing more; hiding or destroying the window is left
  // for later.
  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(form->Window()->isVisible());
}

TEST_F(FormTest, DestroyRunsTheHandlerOnce) {
  TTestForm* form = MakeForm();
  int destroyed = 0;
  TestFormDestroyHook = [&](TTestForm&) { ++destroyed; };
  form->Destroy();
  form->Destroy();
  EXPECT_EQ(destroyed, 1);
  // The form was destroyed by hand before, and destroying the application's forms must not run its
  // handler a second time.
  Application->DestroyForms();
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
