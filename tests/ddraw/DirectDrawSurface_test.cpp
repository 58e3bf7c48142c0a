/*
 * Checks DirectDraw surfaces through their COM interfaces, comparing returned codes, memory
 * contents and live-object counts. The fixture creates one DirectDraw object per test, and the
 * tests make surfaces from it after installing a display format where the format matters. The
 * shared Display supplies the mode and can declare surfaces lost. The blit tests add a registered
 * window: bytes go from a plain surface through the primary surface and its clipper into that
 * window's pixels, where they are compared one by one. Blit records and flush lists show what was
 * asked for and what was drawn.
 */
#include "DirectDrawSurface.h"

#include <vector>

#include "DDrawTestSupport.h"

namespace {

// Holds the objects the surface tests share. Primary and Plain stay empty until a test makes them,
// so a test pays only for the surfaces it uses.
class DirectDrawSurfaceTest : public DDrawTest {
 protected:
  void SetUp() override {
    DDrawTest::SetUp();
    MakeDirectDraw(DirectDraw);
  }
  // Releases the surfaces before the DirectDraw object that created them, and all of them before
  // the base fixture's teardown. Clearing a reference the test already cleared, or never filled,
  // must stay harmless here.
  void TearDown() override {
    Primary.Clear();
    Plain.Clear();
    DirectDraw.Clear();
    DDrawTest::TearDown();
  }
  // A failed ASSERT in this helper returns from the helper alone, not from the calling test, which
  // then goes on with an empty Primary.
  void MakePrimary() {
    DDSURFACEDESC request = PrimaryRequest();
    ASSERT_EQ(DirectDraw->CreateSurface(&request, Primary.Receive(), nullptr), DD_OK);
  }
  // Fills the plain surface's row y, byte i with a value of its own.
  void FillPlain() {
    DDSURFACEDESC desc = EmptyDescription();
    ASSERT_EQ(Plain->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    auto* bits = static_cast<BYTE*>(desc.lpSurface);
    for (DWORD y = 0; y < desc.dwHeight; ++y) {
      // The loop runs over the whole pitch, so the padding after the visible pixels is filled too.
      // Rows start lPitch bytes apart, not width times pixel size.
      for (LONG i = 0; i < desc.lPitch; ++i) bits[y * desc.lPitch + i] = PlainByte(y, i);
    }
    ASSERT_EQ(Plain->Unlock(nullptr), DD_OK);
  }
  // Gives the expected byte without storing a copy of the surface; FillPlain writes it and
  // ExpectWindow recomputes it. The cast keeps the low eight bits: row 15, byte 127 gives 465 +
  // 889 + 1 = 1355, stored as 75. Neighbouring bytes differ by 7 and neighbouring rows by 31, so a
  // copy shifted by one shows up.
  static BYTE PlainByte(int y, int i) { return static_cast<BYTE>(y * 31 + i * 7 + 1); }

  InterfaceRef<IDirectDraw2> DirectDraw;
  InterfaceRef<IDirectDrawSurface> Primary;
  InterfaceRef<IDirectDrawSurface> Plain;
};

// Takes each format through a full lock and unlock. The expected masks and bit count are read from
// the same PixelFormat that was installed, while the flags are spelled out in the table because
// palette surfaces report two of them.
TEST_F(DirectDrawSurfaceTest, LockDescribesTheMemoryInTheDisplaysFormat) {
  struct Case {
    const char* Name;
    PixelFormat Format;
    DWORD Width;
    DWORD Flags;
  };
  const Case cases[] = {
      {"5-6-5, 5 wide", PixelFormat::Rgb565(), 5, DDPF_RGB},
      {"5-5-5, 8 wide", PixelFormat::Rgb555(), 8, DDPF_RGB},
      {"24, 301 wide", PixelFormat::Rgb24(), 301, DDPF_RGB},
      {"32, 7 wide", PixelFormat::Rgb32(), 7, DDPF_RGB},
      {"palette, 3 wide", PixelFormat::Palette8(), 3, DDPF_PALETTEINDEXED8 | DDPF_RGB},
  };
  for (const Case& c : cases) {
    // The display must be installed before the surface is made, since the surface is expected to
    // have the display's format.
    Display::Install(c.Format);
    MakePlain(DirectDraw.Get(), c.Width, 6, Plain);
    DDSURFACEDESC desc = EmptyDescription();
    ASSERT_EQ(Plain->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK) << c.Name;
    EXPECT_EQ(desc.dwSize, sizeof(DDSURFACEDESC)) << c.Name;
    // Masking first lets Lock set further flags without failing the test; the six listed here must
    // all be present.
    EXPECT_EQ(desc.dwFlags & (DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT |
                              DDSD_LPSURFACE),
              DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_LPSURFACE)
        << c.Name;
    EXPECT_EQ(desc.dwWidth, c.Width) << c.Name;
    EXPECT_EQ(desc.dwHeight, 6u) << c.Name;
    const LONG rowBytes = static_cast<LONG>(c.Width) * c.Format.BytesPerPixel();
    // The comparison is strict, so a pitch equal to the row size fails. The 5 wide 5-6-5 surface
    // has 10 bytes of pixels per row and needs a pitch of at least 11. Callers that step by width
    // instead of lPitch would then go wrong visibly.
    EXPECT_GT(desc.lPitch, rowBytes) << c.Name << ": the pitch is the surface's own";
    EXPECT_NE(desc.lpSurface, nullptr) << c.Name;
    EXPECT_EQ(desc.ddpfPixelFormat.dwSize, 32u) << c.Name;
    EXPECT_EQ(desc.ddpfPixelFormat.dwFlags, c.Flags) << c.Name;
    EXPECT_EQ(desc.ddpfPixelFormat.dwRGBBitCount, c.Format.RGBBitCount) << c.Name;
    EXPECT_EQ(desc.ddpfPixelFormat.dwRBitMask, c.Format.RBitMask) << c.Name;
    EXPECT_EQ(desc.ddpfPixelFormat.dwGBitMask, c.Format.GBitMask) << c.Name;
    EXPECT_EQ(desc.ddpfPixelFormat.dwBBitMask, c.Format.BBitMask) << c.Name;
    EXPECT_EQ(desc.ddsCaps.dwCaps, DDSCAPS_OFFSCREENPLAIN) << c.Name;
    // The whole memory is the caller's: write every byte of every row (the sanitizer watches).
    auto* bits = static_cast<BYTE*>(desc.lpSurface);
    // The 6 is the height given to MakePlain, so the loop covers the padding of the last row as
    // well.
    for (LONG i = 0; i < desc.lPitch * 6; ++i) bits[i] = 0xA5;
    // The count follows outstanding locks over all live surfaces, so it must return to 0 before
    // the next case starts.
    EXPECT_EQ(LiveDDrawObjects().Locked, 1) << c.Name;
    EXPECT_EQ(Plain->Unlock(nullptr), DD_OK) << c.Name;
    EXPECT_EQ(LiveDDrawObjects().Locked, 0) << c.Name;
  }
}

TEST_F(DirectDrawSurfaceTest, GetSurfaceDescMatchesLockButForTheMemory) {
  MakePlain(DirectDraw.Get(), 9, 4, Plain);
  DDSURFACEDESC described = EmptyDescription();
  ASSERT_EQ(Plain->GetSurfaceDesc(&described), DD_OK);
  DDSURFACEDESC locked = EmptyDescription();
  ASSERT_EQ(Plain->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr), DD_OK);
  EXPECT_EQ(described.dwWidth, locked.dwWidth);
  EXPECT_EQ(described.dwHeight, locked.dwHeight);
  EXPECT_EQ(described.lPitch, locked.lPitch);
  EXPECT_EQ(described.ddpfPixelFormat.dwRGBBitCount, locked.ddpfPixelFormat.dwRGBBitCount);
  // Only Lock hands out the memory; a plain description leaves the pointer null.
  EXPECT_EQ(described.lpSurface, nullptr);
  EXPECT_EQ(Plain->Unlock(nullptr), DD_OK);
  DDSURFACEDESC wrongSize = EmptyDescription();
  // Both calls check dwSize before using the record. The surface was unlocked just above, so the
  // refusal of Lock can't be mistaken for DDERR_SURFACEBUSY.
  wrongSize.dwSize = 108;
  EXPECT_EQ(Plain->GetSurfaceDesc(&wrongSize), DDERR_INVALIDPARAMS);
  EXPECT_EQ(Plain->Lock(nullptr, &wrongSize, DDLOCK_WAIT, nullptr), DDERR_INVALIDPARAMS);
}

TEST_F(DirectDrawSurfaceTest, PrimaryIsTheWholeScreenInTheDisplaysFormat) {
  // The DirectDraw object already exists from SetUp, so this also shows that the primary surface
  // follows the display installed later, not the one current when DirectDraw was made.
  Display::Install(PixelFormat::Rgb565(), 800, 600);
  MakePrimary();
  DDSURFACEDESC desc = EmptyDescription();
  ASSERT_EQ(Primary->GetSurfaceDesc(&desc), DD_OK);
  EXPECT_EQ(desc.dwWidth, 800u);
  EXPECT_EQ(desc.dwHeight, 600u);
  EXPECT_EQ(desc.ddsCaps.dwCaps, DDSCAPS_PRIMARYSURFACE);
  DDPIXELFORMAT format{};
  format.dwSize = sizeof(DDPIXELFORMAT);
  ASSERT_EQ(Primary->GetPixelFormat(&format), DD_OK);
  EXPECT_EQ(format.dwFlags, DDPF_RGB);
  EXPECT_EQ(format.dwRBitMask, 0xF800u);
  // GetPixelFormat needs the caller to fill in dwSize on each call; the values left over from the
  // successful call don't help.
  format.dwSize = 0;
  EXPECT_EQ(Primary->GetPixelFormat(&format), DDERR_INVALIDPARAMS);
  DDSURFACEDESC lockDesc = EmptyDescription();
  EXPECT_EQ(Primary->Lock(nullptr, &lockDesc, DDLOCK_WAIT, nullptr), DDERR_INVALIDPARAMS)
      << "the screen's memory belongs to the windows";
}

// Locks don't nest. The refused second Lock adds nothing to undo, so one Unlock frees the surface
// and the next one reports DDERR_NOTLOCKED. A held lock also blocks GetDC, because both give
// access to the same memory.
TEST_F(DirectDrawSurfaceTest, LockIsExclusiveAndUnlockNeedsALock) {
  MakePlain(DirectDraw.Get(), 4, 4, Plain);
  DDSURFACEDESC desc = EmptyDescription();
  EXPECT_EQ(Plain->Unlock(nullptr), DDERR_NOTLOCKED);
  ASSERT_EQ(Plain->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  DDSURFACEDESC second = EmptyDescription();
  EXPECT_EQ(Plain->Lock(nullptr, &second, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
  HDC dc = nullptr;
  EXPECT_EQ(Plain->GetDC(&dc), DDERR_SURFACEBUSY);
  EXPECT_EQ(Plain->Unlock(nullptr), DD_OK);
  EXPECT_EQ(Plain->Unlock(nullptr), DDERR_NOTLOCKED);
}

TEST_F(DirectDrawSurfaceTest, ReleasingALockedSurfaceEndsTheLock) {
  MakePlain(DirectDraw.Get(), 4, 4, Plain);
  DDSURFACEDESC desc = EmptyDescription();
  ASSERT_EQ(Plain->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  // Drops the test's reference with no Unlock before it; the surface has to take its own lock out
  // of the count as it goes.
  Plain.Clear();
  EXPECT_EQ(LiveDDrawObjects().Locked, 0);
}

// Walks through two kinds of loss. After LoseAllSurfaces the mode is the same and Restore works;
// after ChangeMode it can't, and the program has to make new surfaces.
TEST_F(DirectDrawSurfaceTest, LostSurfacesComeBackZeroedUnlessTheModeChanged) {
  MakePrimary();
  MakePlain(DirectDraw.Get(), 4, 3, Plain);
  FillPlain();
  EXPECT_EQ(Plain->IsLost(), DD_OK);
  EXPECT_EQ(Plain->Restore(), DD_OK) << "restoring a surface that isn't lost changes nothing";

  // From here until its own Restore, a surface refuses Lock and GetDC with DDERR_SURFACELOST.
  Display::Current().LoseAllSurfaces();
  EXPECT_EQ(Primary->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(Plain->IsLost(), DDERR_SURFACELOST);
  DDSURFACEDESC desc = EmptyDescription();
  EXPECT_EQ(Plain->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);
  HDC dc = nullptr;
  EXPECT_EQ(Plain->GetDC(&dc), DDERR_SURFACELOST);
  EXPECT_EQ(Primary->Restore(), DD_OK);
  EXPECT_EQ(Primary->IsLost(), DD_OK);
  EXPECT_EQ(Plain->Restore(), DD_OK);
  EXPECT_EQ(Plain->IsLost(), DD_OK);
  ASSERT_EQ(Plain->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  const auto* bits = static_cast<const BYTE*>(desc.lpSurface);
  // FillPlain left nonzero bytes behind, beginning with 1 at offset 0, so zeroes here prove that
  // the old contents are gone. The program must draw the surface again after a restore.
  for (LONG i = 0; i < desc.lPitch * 3; ++i) ASSERT_EQ(bits[i], 0) << "byte " << i;
  EXPECT_EQ(Plain->Unlock(nullptr), DD_OK);

  // Both surfaces were restored just before, so the loss seen next comes from the mode change
  // alone.
  Display::Current().ChangeMode(PixelFormat::Rgb565());
  EXPECT_EQ(Primary->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(Plain->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(Primary->Restore(), DDERR_WRONGMODE);
  EXPECT_EQ(Plain->Restore(), DDERR_WRONGMODE);
  EXPECT_EQ(Plain->IsLost(), DDERR_SURFACELOST) << "a surface of another mode stays lost";
}

// While the surface is locked the caller still holds desc.lpSurface, and replacing the memory
// would leave that pointer dangling. Restore therefore reports DDERR_SURFACEBUSY, Unlock still
// works on the lost surface, and only then does Restore succeed.
TEST_F(DirectDrawSurfaceTest, MemoryInUseIsNotReplacedByRestore) {
  MakePlain(DirectDraw.Get(), 4, 3, Plain);
  DDSURFACEDESC desc = EmptyDescription();
  ASSERT_EQ(Plain->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  Display::Current().LoseAllSurfaces();
  EXPECT_EQ(Plain->Restore(), DDERR_SURFACEBUSY);
  EXPECT_EQ(Plain->Unlock(nullptr), DD_OK);
  EXPECT_EQ(Plain->Restore(), DD_OK);
}

// Draws a known bitmap through the surface's device context, then reads the result back through
// Lock. Both sides are 24 bits deep, so BitBlt has no colours to convert and the bytes can be
// compared directly.
TEST_F(DirectDrawSurfaceTest, GetDCDrawsIntoTheSurfaceMemory) {
  Display::Install(PixelFormat::Rgb24());
  MakePlain(DirectDraw.Get(), 5, 3, Plain);
  HBITMAP bitmap = CreateBitmapStorage(5, 3, 24);
  ASSERT_NE(bitmap, nullptr);
  BitmapView view;
  ASSERT_TRUE(GetBitmapView(bitmap, &view));
  for (int y = 0; y < 3; ++y) {
    // Five pixels of three bytes make 15 bytes a row. The largest value is 2 * 40 + 14 = 94, which
    // fits a byte, so the comparison further down needs no cast.
    for (int i = 0; i < 15; ++i) view.Bits[y * view.Pitch + i] = static_cast<BYTE>(y * 40 + i);
  }
  HDC bitmapDC = CreateCompatibleDC(nullptr);
  SelectObject(bitmapDC, bitmap);

  HDC surfaceDC = nullptr;
  // Asked before GetDC, so there is no device context to give back yet.
  EXPECT_EQ(Plain->ReleaseDC(nullptr), DDERR_NODC);
  ASSERT_EQ(Plain->GetDC(&surfaceDC), DD_OK);
  ASSERT_NE(surfaceDC, nullptr);
  DDSURFACEDESC desc = EmptyDescription();
  // The exclusion works both ways: a device context that is out blocks Lock, just as a lock blocks
  // GetDC. ReleaseDC has to come before the Lock that reads the pixels.
  EXPECT_EQ(Plain->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
  EXPECT_TRUE(BitBlt(surfaceDC, 0, 0, 5, 3, bitmapDC, 0, 0, SRCCOPY));
  EXPECT_EQ(Plain->ReleaseDC(surfaceDC), DD_OK);

  ASSERT_EQ(Plain->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  const auto* bits = static_cast<const BYTE*>(desc.lpSurface);
  for (int y = 0; y < 3; ++y) {
    for (int i = 0; i < 15; ++i) {
      // Bitmap and surface each have their own pitch, so the offset is worked out anew with
      // desc.lPitch.
      EXPECT_EQ(bits[y * desc.lPitch + i], y * 40 + i) << "row " << y << ", byte " << i;
    }
  }
  EXPECT_EQ(Plain->Unlock(nullptr), DD_OK);
  SelectObject(bitmapDC, nullptr);
  DeleteDC(bitmapDC);
  DeleteObject(bitmap);
}

TEST_F(DirectDrawSurfaceTest, ReleasingASurfaceWithItsDCOutDeletesTheDC) {
  MakePlain(DirectDraw.Get(), 4, 4, Plain);
  HDC dc = nullptr;
  ASSERT_EQ(Plain->GetDC(&dc), DD_OK);
  Plain.Clear();
  // DeleteDC fails on a handle that no longer exists, which is how the test sees that releasing
  // the surface got rid of it.
  EXPECT_FALSE(DeleteDC(dc)) << "the surface deleted its device context";
}

// Follows the reference count by hand, which is why the clipper is a raw pointer here. Creation
// gives 1, the first SetClipper makes it 2 and the second leaves it there, so Release returns 1. A
// second reference taken by the repeated call would make it return 2.
TEST_F(DirectDrawSurfaceTest, SetClipperKeepsAReferenceOfItsOwn) {
  MakePrimary();
  IDirectDrawClipper* clipper = nullptr;
  ASSERT_EQ(DirectDraw->CreateClipper(0, &clipper, nullptr), DD_OK);
  ASSERT_EQ(Primary->SetClipper(clipper), DD_OK);
  ASSERT_EQ(Primary->SetClipper(clipper), DD_OK) << "setting it again takes no second reference";
  EXPECT_EQ(clipper->Release(), 1u);
  EXPECT_EQ(LiveDDrawObjects().Clippers, 1);
  // The surface holds the last reference now, so the clipper must vanish along with it.
  Primary.Clear();
  EXPECT_EQ(LiveDDrawObjects().Clippers, 0);
  EXPECT_EQ(DDrawReleaseErrors(), 0);
}

TEST_F(DirectDrawSurfaceTest, SetClipperWithNothingDetaches) {
  MakePrimary();
  IDirectDrawClipper* clipper = nullptr;
  ASSERT_EQ(DirectDraw->CreateClipper(0, &clipper, nullptr), DD_OK);
  ASSERT_EQ(Primary->SetClipper(clipper), DD_OK);
  EXPECT_EQ(clipper->Release(), 1u);
  // The test gave up its own reference above, so detaching drops the last one and destroys the
  // clipper. The pointer must not be used after this.
  ASSERT_EQ(Primary->SetClipper(nullptr), DD_OK);
  EXPECT_EQ(LiveDDrawObjects().Clippers, 0);
}

// --- Blits onto the primary surface ------------------------------------------------------

class PrimaryBltTest : public DirectDrawSurfaceTest {
 protected:
  // A window at `origin` on the screen with the primary surface clipped to it, and a 32x16 plain
  // surface full of known bytes.
  void Prepare(int width, int height, POINT origin) {
    Window = std::make_unique<RegisteredWindow>(width, height, origin);
    MakePrimary();
    // This reference ends with the function; the one taken by SetClipper keeps the clipper alive
    // afterwards.
    InterfaceRef<IDirectDrawClipper> clipper;
    ASSERT_EQ(DirectDraw->CreateClipper(0, clipper.Receive(), nullptr), DD_OK);
    ASSERT_EQ(clipper->SetHWnd(0, Window->Handle), DD_OK);
    ASSERT_EQ(Primary->SetClipper(clipper.Get()), DD_OK);
    MakePlain(DirectDraw.Get(), 32, 16, Plain);
    FillPlain();
    const SurfaceView view = Window->Surface.Pixels();
    // Overwrites the window, padding included, so that a pixel the blit did not touch can be
    // recognised.
    std::fill(view.Bits, view.Bits + view.Pitch * view.Height, Sentinel);
  }
  // The base teardown releases the primary surface, and with it the clipper, before the window the
  // clipper names is destroyed.
  void TearDown() override {
    DirectDrawSurfaceTest::TearDown();
    Window.reset();
  }
  // Checks every window pixel: inside `client` the source byte that lands there, else untouched.
  void ExpectWindow(const RECT& client, POINT sourceAtClientOrigin) {
    const SurfaceView view = Window->Surface.Pixels();
    const int bytes = view.Format.BytesPerPixel();
    for (int y = 0; y < view.Height; ++y) {
      for (int x = 0; x < view.Width; ++x) {
        const bool inside =
            x >= client.left && x < client.right && y >= client.top && y < client.bottom;
        for (int b = 0; b < bytes; ++b) {
          const int expected = inside ? PlainByte(y - sourceAtClientOrigin.y,
                                                  (x - sourceAtClientOrigin.x) * bytes + b)
                                      : Sentinel;
          ASSERT_EQ(Window->Pixel(x, y)[b], expected)
              << "client (" << x << ", " << y << "), byte " << b;
        }
      }
    }
  }
  static constexpr BYTE Sentinel = 0xEE;
  std::unique_ptr<RegisteredWindow> Window;
};

TEST_F(PrimaryBltTest, CopiesIntoTheClippersWindowAndFlushesOnce) {
  Prepare(64, 48, {100, 50});
  // In screen coordinates. With the window at (100, 50) this becomes client (10, 10) to (42, 26),
  // the rectangle expected for both pixels and flush.
  RECT dest{110, 60, 142, 76};
  RECT source{0, 0, 32, 16};
  DDBLTFX effects{};
  effects.dwSize = sizeof(DDBLTFX);
  EXPECT_EQ(Primary->Blt(&dest, Plain.Get(), &source, DDBLT_WAIT, &effects), DD_OK);
  ExpectWindow(RECT{10, 10, 42, 26}, POINT{10, 10});
  ASSERT_EQ(Window->Surface.Flushes().size(), 1u);
  const RECT flushed = Window->Surface.Flushes()[0];
  EXPECT_EQ(flushed.left, 10);
  EXPECT_EQ(flushed.top, 10);
  EXPECT_EQ(flushed.right, 42);
  EXPECT_EQ(flushed.bottom, 26);
  ASSERT_EQ(PrimaryBlts().size(), 1u);
  // The record keeps the caller's screen coordinates, unlike the flush above.
  EXPECT_EQ(PrimaryBlts()[0].Dest.left, 110);
  EXPECT_EQ(PrimaryBlts()[0].Dest.bottom, 76);
  EXPECT_EQ(PrimaryBlts()[0].Source.right, 32);
  EXPECT_EQ(PrimaryBlts()[0].Flags, DDBLT_WAIT);
  EXPECT_EQ(PrimaryBlts()[0].Result, DD_OK);
}

TEST_F(PrimaryBltTest, BltsAreRecordedOnlyWhileATestHasRecordingOn) {
  Prepare(64, 48, {0, 0});
  RECT dest{0, 0, 32, 16};
  // The last pass shows that recording can be switched off again after it was on. The pixels are
  // checked in each pass, because recording must not affect the blit itself.
  for (const bool on : {false, true, false}) {
    SetPrimaryBltRecording(on);
    // Empties the list so that the count below belongs to this pass alone.
    ClearPrimaryBlts();
    EXPECT_EQ(Primary->Blt(&dest, Plain.Get(), nullptr, DDBLT_WAIT, nullptr), DD_OK);
    ExpectWindow(RECT{0, 0, 32, 16}, POINT{0, 0});
    EXPECT_EQ(PrimaryBlts().size(), on ? 1u : 0u) << "recording " << (on ? "on" : "off");
  }
}

// The blit is cut to both the window and the screen, and being cut down to nothing still counts as
// success.
TEST_F(PrimaryBltTest, ShowsOnlyWhatLiesInsideTheWindowAndTheScreen) {
  struct Case {
    const char* Name;
    int Width, Height;
    POINT Origin;
    RECT Dest;
    RECT ExpectedClient;  // empty: nothing drawn, no flush
  };
  // In the first case the window starts 10 pixels left of the screen, so client columns 0 to 9 are
  // hidden and 10 to 31 are drawn. In the second the blit starts at screen row 760 and the screen
  // ends at 768, which leaves 8 rows.
  const Case cases[] = {
      {"window partly left of the screen",
       40,
       30,
       {-10, 100},
       {-10, 100, 22, 116},
       {10, 0, 32, 16}},
      {"window partly below the screen", 40, 30, {500, 760}, {500, 760, 532, 776}, {0, 0, 32, 8}},
      {"blit wider than the window", 20, 30, {0, 0}, {0, 5, 32, 21}, {0, 5, 20, 21}},
      {"blit beside the window", 20, 20, {0, 0}, {300, 300, 332, 316}, {0, 0, 0, 0}},
      {"window entirely off the screen", 20, 20, {1100, 0}, {1100, 0, 1132, 16}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Prepare(c.Width, c.Height, c.Origin);
    RECT dest = c.Dest;
    RECT source{0, 0, 32, 16};
    EXPECT_EQ(Primary->Blt(&dest, Plain.Get(), &source, DDBLT_WAIT, nullptr), DD_OK);
    const bool drawn = c.ExpectedClient.right > c.ExpectedClient.left;
    // The source position comes from the uncut destination: clipping removes pixels but must not
    // shift those that remain.
    ExpectWindow(c.ExpectedClient, POINT{c.Dest.left - c.Origin.x, c.Dest.top - c.Origin.y});
    ASSERT_EQ(Window->Surface.Flushes().size(), drawn ? 1u : 0u);
    if (drawn) {
      const RECT flushed = Window->Surface.Flushes()[0];
      EXPECT_EQ(flushed.left, c.ExpectedClient.left);
      EXPECT_EQ(flushed.top, c.ExpectedClient.top);
      EXPECT_EQ(flushed.right, c.ExpectedClient.right);
      EXPECT_EQ(flushed.bottom, c.ExpectedClient.bottom);
    }
    // Prepare makes new surfaces in the next pass. Releasing these first also lets the old clipper
    // go before its window is replaced.
    Primary.Clear();
    Plain.Clear();
  }
}

TEST_F(PrimaryBltTest, APartOfTheSourceCanBeBlitted) {
  Prepare(64, 48, {0, 0});
  RECT dest{2, 3, 12, 8};
  RECT source{20, 10, 30, 15};
  EXPECT_EQ(Primary->Blt(&dest, Plain.Get(), &source, DDBLT_WAIT, nullptr), DD_OK);
  // Source pixel (20, 10) lands on client (2, 3), so source (0, 0) would land on (-18, -7),
  // outside the window.
  ExpectWindow(RECT{2, 3, 12, 8}, POINT{2 - 20, 3 - 10});
}

// With no clipper there is no window to draw into, yet the blit succeeds and is recorded. A
// clipper that has no window is different: that fails with DDERR_NOCLIPLIST.
TEST_F(PrimaryBltTest, WithoutAClipperNothingReachesAWindow) {
  Prepare(64, 48, {0, 0});
  ASSERT_EQ(Primary->SetClipper(nullptr), DD_OK);
  RECT dest{0, 0, 32, 16};
  EXPECT_EQ(Primary->Blt(&dest, Plain.Get(), nullptr, DDBLT_WAIT, nullptr), DD_OK);
  ExpectWindow(RECT{0, 0, 0, 0}, POINT{0, 0});
  EXPECT_TRUE(Window->Surface.Flushes().empty());
  ASSERT_EQ(PrimaryBlts().size(), 1u);
  EXPECT_EQ(PrimaryBlts()[0].Source.right, 32) << "no source rectangle means the whole source";
}

TEST_F(PrimaryBltTest, RefusesWhatItCannotDo) {
  Prepare(64, 48, {0, 0});
  InterfaceRef<IDirectDrawSurface> other;
  MakePlain(DirectDraw.Get(), 32, 16, other);
  DDSURFACEDESC desc = EmptyDescription();
  // Stays locked during the whole loop, for the case that needs a busy source.
  ASSERT_EQ(other->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  struct Case {
    const char* Name;
    IDirectDrawSurface* Dest;
    IDirectDrawSurface* Source;
    RECT DestRect;
    RECT SourceRect;
    DWORD Flags;
    HRESULT Expected;
  };
  // The cases vary a 32x16 blit that would otherwise work. The last one also has a locked source
  // but expects DDERR_INVALIDPARAMS, so the destination is judged before the lock.
  const Case cases[] = {
      {"locked source",
       Primary.Get(),
       other.Get(),
       {0, 0, 32, 16},
       {0, 0, 32, 16},
       DDBLT_WAIT,
       DDERR_SURFACEBUSY},
      {"no source",
       Primary.Get(),
       nullptr,
       {0, 0, 32, 16},
       {0, 0, 32, 16},
       DDBLT_WAIT,
       DDERR_INVALIDPARAMS},
      {"primary as source",
       Primary.Get(),
       Primary.Get(),
       {0, 0, 32, 16},
       {0, 0, 32, 16},
       DDBLT_WAIT,
       DDERR_INVALIDPARAMS},
      {"stretching",
       Primary.Get(),
       Plain.Get(),
       {0, 0, 64, 16},
       {0, 0, 32, 16},
       DDBLT_WAIT,
       DDERR_INVALIDPARAMS},
      {"source outside",
       Primary.Get(),
       Plain.Get(),
       {0, 0, 32, 16},
       {1, 0, 33, 16},
       DDBLT_WAIT,
       DDERR_INVALIDPARAMS},
      {"empty source",
       Primary.Get(),
       Plain.Get(),
       {0, 0, 0, 16},
       {0, 0, 0, 16},
       DDBLT_WAIT,
       DDERR_INVALIDPARAMS},
      {"effects asked for",
       Primary.Get(),
       Plain.Get(),
       {0, 0, 32, 16},
       {0, 0, 32, 16},
       DDBLT_WAIT | 0x800,
       DDERR_INVALIDPARAMS},
      {"plain destination",
       Plain.Get(),
       other.Get(),
       {0, 0, 32, 16},
       {0, 0, 32, 16},
       DDBLT_WAIT,
       DDERR_INVALIDPARAMS},
  };
  // Copied because Blt takes its rectangles by non-const pointer and the table is const.
  for (Case c : cases) {
    EXPECT_EQ(c.Dest->Blt(&c.DestRect, c.Source, &c.SourceRect, c.Flags, nullptr), c.Expected)
        << c.Name;
  }
  ExpectWindow(RECT{0, 0, 0, 0}, POINT{0, 0});
  // Seven of the eight cases target the primary surface; the one onto a plain surface leaves no
  // record. Refused blits are recorded like the others.
  EXPECT_EQ(PrimaryBlts().size(), 7u) << "every blit onto the primary surface is recorded";
  EXPECT_EQ(other->Unlock(nullptr), DD_OK);

  Display::Current().LoseAllSurfaces();
  RECT dest{0, 0, 32, 16};
  EXPECT_EQ(Primary->Blt(&dest, Plain.Get(), nullptr, DDBLT_WAIT, nullptr), DDERR_SURFACELOST);
  // Only the destination is restored, so the second refusal can come only from the source.
  ASSERT_EQ(Primary->Restore(), DD_OK);
  EXPECT_EQ(Primary->Blt(&dest, Plain.Get(), nullptr, DDBLT_WAIT, nullptr), DDERR_SURFACELOST)
      << "the source is lost too";
}

TEST_F(PrimaryBltTest, AnEffectsRecordMustSayItsSize) {
  Prepare(64, 48, {0, 0});
  struct Case {
    const char* Name;
    DWORD Size;
    HRESULT Expected;
  };
  const Case cases[] = {
      {"zero size", 0, DDERR_INVALIDPARAMS},
      {"size of the surface description", sizeof(DDSURFACEDESC), DDERR_INVALIDPARAMS},
      {"its own size", sizeof(DDBLTFX), DD_OK}};
  for (const Case& c : cases) {
    DDBLTFX effects{};
    effects.dwSize = c.Size;
    RECT dest{0, 0, 32, 16};
    EXPECT_EQ(Primary->Blt(&dest, Plain.Get(), nullptr, DDBLT_WAIT, &effects), c.Expected)
        << c.Name << ": dwSize " << c.Size;
    // Stops the test if nothing was recorded, since back() on an empty list is undefined.
    ASSERT_FALSE(PrimaryBlts().empty());
    EXPECT_TRUE(PrimaryBlts().back().HasEffects) << c.Name;
    EXPECT_EQ(PrimaryBlts().back().EffectsSize, c.Size) << c.Name;
    // True even where dwSize is not zero, so the size field itself doesn't count towards this
    // flag.
    EXPECT_TRUE(PrimaryBlts().back().EffectsZeroed) << c.Name;
  }
  ExpectWindow(RECT{0, 0, 32, 16}, POINT{0, 0});
  DDBLTFX marked{};
  marked.dwSize = sizeof(DDBLTFX);
  // A nonzero byte in the reserved area shows in the record but doesn't make the blit fail.
  marked.Reserved[95] = 1;
  RECT dest{0, 0, 32, 16};
  EXPECT_EQ(Primary->Blt(&dest, Plain.Get(), nullptr, DDBLT_WAIT, &marked), DD_OK);
  EXPECT_FALSE(PrimaryBlts().back().EffectsZeroed) << "a set byte at the record's end";
}

// SetHWnd is never called, so the attached clipper has no window to take a clip list from.
TEST_F(PrimaryBltTest, AClipperWithoutAWindowHasNoClipList) {
  MakePrimary();
  InterfaceRef<IDirectDrawClipper> clipper;
  ASSERT_EQ(DirectDraw->CreateClipper(0, clipper.Receive(), nullptr), DD_OK);
  ASSERT_EQ(Primary->SetClipper(clipper.Get()), DD_OK);
  MakePlain(DirectDraw.Get(), 8, 8, Plain);
  RECT dest{0, 0, 8, 8};
  EXPECT_EQ(Primary->Blt(&dest, Plain.Get(), nullptr, DDBLT_WAIT, nullptr), DDERR_NOCLIPLIST);
}

TEST_F(PrimaryBltTest, AClipperWhoseWindowWentAwayHasNoClipList) {
  Prepare(64, 48, {0, 0});
  // The clipper still names this window, so the blit has to notice that it is gone instead of
  // drawing into it.
  Window.reset();
  RECT dest{0, 0, 32, 16};
  EXPECT_EQ(Primary->Blt(&dest, Plain.Get(), nullptr, DDBLT_WAIT, nullptr), DDERR_NOCLIPLIST);
}

TEST_F(PrimaryBltTest, WindowOfAnotherFormatIsRefused) {
  Prepare(64, 48, {0, 0});
  MemoryWindowSurface otherFormat(64, 48, PixelFormat::Rgb565(), {0, 0});
  HWND otherWindow = RegisterWindow(&otherFormat);
  InterfaceRef<IDirectDrawClipper> clipper;
  ASSERT_EQ(DirectDraw->CreateClipper(0, clipper.Receive(), nullptr), DD_OK);
  ASSERT_EQ(clipper->SetHWnd(0, otherWindow), DD_OK);
  // Replaces the clipper that Prepare attached, so the blit now aims at the 5-6-5 window. Blits
  // don't convert pixels, hence the refusal and the empty flush list.
  ASSERT_EQ(Primary->SetClipper(clipper.Get()), DD_OK);
  RECT dest{0, 0, 32, 16};
  EXPECT_EQ(Primary->Blt(&dest, Plain.Get(), nullptr, DDBLT_WAIT, nullptr), DDERR_INVALIDPARAMS);
  EXPECT_TRUE(otherFormat.Flushes().empty());
  // The window was registered with the address of a local object, so the registration has to end
  // before that object goes out of scope.
  UnregisterWindow(otherWindow);
}

}  // namespace
