// Every call meets bad handles: null, made up, of another kind, and stale (deleted).
#include <gtest/gtest.h>

#include <vector>

#include "GdiTestSupport.h"
#include "MemoryWindowSurface.h"

namespace {

// One round of bad arguments: a bitmap, a context and a window that are bad in the same way, with
// a label for the failure messages.
struct Handles {
  HBITMAP Bitmap;
  HDC Dc;
  HWND Window;
  const char* What;
};

// Stale handles are made by really creating and then deleting an object, so their values were
// valid once. The window surface is a local that is gone when this returns, so a lookup that still
// followed the stale window handle would reach a dead object.
std::vector<Handles> BadHandles() {
  const HBITMAP staleBitmap = CreateBitmapStorage(2, 2, 24);
  DeleteObject(staleBitmap);
  const HDC staleDc = CreateCompatibleDC(nullptr);
  DeleteDC(staleDc);
  MemoryWindowSurface surface(2, 2, PixelFormat::Rgb32());
  const HWND staleWindow = RegisterWindow(&surface);
  UnregisterWindow(staleWindow);
  return {{nullptr, nullptr, nullptr, "null"},
          {reinterpret_cast<HBITMAP>(0x12345), reinterpret_cast<HDC>(0x777777),
           reinterpret_cast<HWND>(0x4242), "made up"},
          {reinterpret_cast<HBITMAP>(~std::uintptr_t{0}), reinterpret_cast<HDC>(~std::uintptr_t{0}),
           reinterpret_cast<HWND>(~std::uintptr_t{0}), "all bits"},
          {staleBitmap, staleDc, staleWindow, "stale"}};
}

// Calls that take two handles get one bad and one good partner where possible, so a failure can be
// put down to the bad one. GetDIBits, for example, is tried with a bad context and a good bitmap,
// then the other way round.
TEST(Handles, BadHandlesFailEveryCall) {
  OwnedBitmap good(4, 4, 24);
  OwnedDc goodDc(CreateCompatibleDC(nullptr));
  std::vector<BYTE> info(1068);
  reinterpret_cast<BITMAPINFO*>(info.data())->bmiHeader.biSize = 40;
  std::vector<BYTE> data(64);
  for (const Handles& bad : BadHandles()) {
    const auto* what = bad.What;
    auto* header = reinterpret_cast<BITMAPINFO*>(info.data());
    EXPECT_EQ(CopyBitmapStorage(bad.Bitmap), nullptr) << what;
    EXPECT_EQ(DeleteObject(bad.Bitmap), 0) << what;
    BitmapView view;
    EXPECT_FALSE(GetBitmapView(bad.Bitmap, &view)) << what;
    // A null context is a legal argument here and asks for a context compatible with the screen,
    // so the null round is left out.
    if (bad.Dc) {
      EXPECT_EQ(CreateCompatibleDC(bad.Dc), nullptr) << what;
    }
    EXPECT_EQ(SelectObject(bad.Dc, good.Get()), nullptr) << what;
    EXPECT_EQ(SelectObject(goodDc.Get(), bad.Bitmap), nullptr) << what;
    EXPECT_EQ(DeleteDC(bad.Dc), 0) << what;
    EXPECT_EQ(GetDC(bad.Window), nullptr) << what;
    EXPECT_EQ(ReleaseDC(bad.Window, bad.Dc), 0) << what;
    EXPECT_EQ(WindowSurfaceFromHandle(bad.Window), nullptr) << what;
    EXPECT_EQ(GetDIBits(bad.Dc, good.Get(), 0, 0, nullptr, header, DIB_RGB_COLORS), 0) << what;
    EXPECT_EQ(GetDIBits(goodDc.Get(), bad.Bitmap, 0, 0, nullptr, header, DIB_RGB_COLORS), 0)
        << what;
    EXPECT_EQ(SetDIBits(goodDc.Get(), bad.Bitmap, 0, 1, data.data(), header, DIB_RGB_COLORS), 0)
        << what;
    EXPECT_EQ(GetPixel(bad.Dc, 0, 0), CLR_INVALID) << what;
    EXPECT_EQ(SetPixel(bad.Dc, 0, 0, 0), CLR_INVALID) << what;
    {
      // The good bitmap is selected just for these two blits. The end of the scope deletes the
      // context, which frees the bitmap for the next round.
      MemoryDc dc(good.Get());
      EXPECT_EQ(BitBlt(bad.Dc, 0, 0, 1, 1, dc.Get(), 0, 0, SRCCOPY), 0) << what;
      EXPECT_EQ(BitBlt(dc.Get(), 0, 0, 1, 1, bad.Dc, 0, 0, SRCCOPY), 0) << what;
    }
    POINT points[2] = {};
    // A null window stands for the screen in MapWindowPoints and is therefore not a bad handle.
    if (bad.Window) {
      EXPECT_EQ(MapWindowPoints(bad.Window, nullptr, points, 2), 0) << what;
    }
    UnregisterWindow(bad.Window);  // does nothing, and doesn't crash
  }
}

// Handle types are plain pointers that a cast can swap, so the calls themselves must tell the
// kinds apart. The failed deletes also have to leave both objects alive, since their owners delete
// them at the end.
TEST(Handles, HandlesOfOneKindAreNotTakenForAnother) {
  OwnedBitmap bitmap(2, 2, 24);
  const HDC asDc = reinterpret_cast<HDC>(bitmap.Get());
  EXPECT_EQ(GetPixel(asDc, 0, 0), CLR_INVALID);
  EXPECT_EQ(DeleteDC(asDc), 0);
  OwnedDc dc(CreateCompatibleDC(nullptr));
  EXPECT_EQ(DeleteObject(reinterpret_cast<HBITMAP>(dc.Get())), 0);
}

// SelectObject returns null both when it fails and when it succeeds on a context that had no
// bitmap. The return value alone can't tell the two apart, so GetPixel is used to see whether the
// second context really got a bitmap.
TEST(Handles, ABitmapLivesInOneMemoryContextAtATime) {
  OwnedBitmap bitmap(2, 2, 24);
  OwnedDc first(CreateCompatibleDC(nullptr));
  OwnedDc second(CreateCompatibleDC(nullptr));
  EXPECT_EQ(SelectObject(first.Get(), bitmap.Get()), nullptr);  // no bitmap before
  EXPECT_EQ(SelectObject(second.Get(), bitmap.Get()), nullptr);
  EXPECT_EQ(GetPixel(second.Get(), 0, 0), CLR_INVALID) << "the second select must have failed";
  EXPECT_EQ(DeleteObject(bitmap.Get()), 0) << "a selected bitmap can't be deleted";
  OwnedBitmap other(2, 2, 24);
  // Selecting another bitmap hands back the earlier one and frees it, which is why the second
  // context can take it on the next line.
  EXPECT_EQ(SelectObject(first.Get(), other.Get()), bitmap.Get());
  EXPECT_EQ(SelectObject(second.Get(), bitmap.Get()), nullptr);
  EXPECT_NE(GetPixel(second.Get(), 0, 0), CLR_INVALID);
  SelectObject(second.Get(), nullptr);
  // The first context holds a bitmap at this point, yet a null argument doesn't hand it back.
  EXPECT_EQ(SelectObject(first.Get(), nullptr), nullptr) << "null selects nothing";
}

// Uses raw handles because the test does the deleting itself. The first DeleteObject succeeds only
// if DeleteDC has ended the selection, as a selected bitmap refuses to be deleted.
TEST(Handles, DeletingAContextFreesItsBitmap) {
  const HBITMAP bitmap = CreateBitmapStorage(2, 2, 8);
  const HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, bitmap);
  EXPECT_EQ(DeleteDC(dc), 1);
  EXPECT_EQ(DeleteObject(bitmap), 1);
  EXPECT_EQ(DeleteObject(bitmap), 0) << "deleted twice";
}

// Unregistering the window makes its context useless for drawing but doesn't use up the handle: it
// can still be released, exactly once.
TEST(Handles, WindowContextsDieWithTheirWindow) {
  MemoryWindowSurface surface(3, 3, PixelFormat::Rgb32());
  const HWND window = RegisterWindow(&surface);
  const HDC dc = GetDC(window);
  EXPECT_NE(GetPixel(dc, 0, 0), CLR_INVALID);
  UnregisterWindow(window);
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
  EXPECT_EQ(ReleaseDC(window, dc), 1);
  EXPECT_EQ(ReleaseDC(window, dc), 0) << "released twice";
}

// Both windows share one surface, so the refusal shows that a context is matched to its window and
// not to the surface behind it. The two failed releases must leave the context intact for the
// correct one.
TEST(Handles, ReleaseDCWantsTheWindowsOwnContext) {
  MemoryWindowSurface surface(3, 3, PixelFormat::Rgb32());
  const HWND window = RegisterWindow(&surface);
  const HWND other = RegisterWindow(&surface);
  const HDC dc = GetDC(window);
  OwnedDc memory(CreateCompatibleDC(nullptr));
  EXPECT_EQ(ReleaseDC(other, dc), 0);
  EXPECT_EQ(ReleaseDC(window, memory.Get()), 0);
  EXPECT_EQ(ReleaseDC(window, dc), 1);
  UnregisterWindow(window);
  UnregisterWindow(other);
}

}  // namespace
