/*
 * Checks how window handles lead to their surfaces, and how points are shifted between windows and
 * the screen by the surfaces' screen positions. Windows are registered first and unregistered at
 * the end, after which their handles must lead nowhere.
 */
#include <gtest/gtest.h>

#include "Gdi.h"
#include "MemoryWindowSurface.h"

namespace {

TEST(MapWindowPoints, MapsBetweenWindowsAndTheScreen) {
  MemoryWindowSurface form(10, 10, PixelFormat::Rgb32(), POINT{200, 150});
  MemoryWindowSurface other(10, 10, PixelFormat::Rgb32(), POINT{20, 300});
  const HWND formWindow = RegisterWindow(&form);
  const HWND otherWindow = RegisterWindow(&other);
  struct Case {
    HWND From, To;
    LONG Dx, Dy;
    const char* What;
  };
  // Each shift is the source origin minus the target origin, with the screen at (0, 0). From form
  // to other that is 200 - 20 = 180 across and 150 - 300 = -150 down.
  const Case cases[] = {{formWindow, nullptr, 200, 150, "form to screen"},
                        {nullptr, formWindow, -200, -150, "screen to form"},
                        {formWindow, otherWindow, 180, -150, "form to other"},
                        {nullptr, nullptr, 0, 0, "screen to screen"}};
  for (const Case& c : cases) {
    POINT points[2] = {{0, 100}, {325, 500}};
    const int result = MapWindowPoints(c.From, c.To, points, 2);
    EXPECT_EQ(points[0].x, c.Dx) << c.What;
    EXPECT_EQ(points[0].y, 100 + c.Dy) << c.What;
    EXPECT_EQ(points[1].x, 325 + c.Dx) << c.What;
    EXPECT_EQ(points[1].y, 500 + c.Dy) << c.What;
    // Low word the horizontal shift, high word the vertical one.
    EXPECT_EQ(static_cast<std::int16_t>(result & 0xFFFF), c.Dx) << c.What;
    // The cast to a signed 16-bit value brings back negative shifts: -150 is packed as 0xFF6A.
    EXPECT_EQ(static_cast<std::int16_t>((static_cast<std::uint32_t>(result) >> 16) & 0xFFFF), c.Dy)
        << c.What;
  }
  // The position is looked up at each call, not kept from registration: (1, 1) now maps to (6, 7).
  form.MoveTo(POINT{5, 6});
  POINT moved = {1, 1};
  MapWindowPoints(formWindow, nullptr, &moved, 1);
  EXPECT_EQ(moved.x, 6);
  EXPECT_EQ(moved.y, 7);
  UnregisterWindow(formWindow);
  UnregisterWindow(otherWindow);
  // Zero is also the proper result for a shift of nothing, so the point is checked as well.
  EXPECT_EQ(MapWindowPoints(formWindow, nullptr, &moved, 1), 0) << "unregistered window";
  EXPECT_EQ(moved.x, 6) << "a failed call moves nothing";
}

TEST(RegisterWindow, FindsTheSurfaceByHandle) {
  MemoryWindowSurface surface(1, 1, PixelFormat::Rgb32());
  const HWND window = RegisterWindow(&surface);
  EXPECT_EQ(WindowSurfaceFromHandle(window), &surface);
  EXPECT_EQ(RegisterWindow(nullptr), nullptr);
  UnregisterWindow(window);
  EXPECT_EQ(WindowSurfaceFromHandle(window), nullptr);
}

}  // namespace
