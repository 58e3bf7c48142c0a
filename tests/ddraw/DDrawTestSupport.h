#pragma once
// What the stand-in's tests share: a display of the format under test, one registered in-memory
// window, requests for surfaces, and the check that every object went away.
#include <gtest/gtest.h>

#include <cstring>

#include "DDraw.h"
#include "DDrawLeftovers.h"
#include "DDrawTestHooks.h"
#include "Display.h"
#include "Gdi.h"
#include "InterfaceRef.h"
#include "MemoryWindowSurface.h"

inline DDSURFACEDESC PrimaryRequest() {
  DDSURFACEDESC desc{};
  desc.dwSize = sizeof(DDSURFACEDESC);
  desc.dwFlags = DDSD_CAPS;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  return desc;
}

inline DDSURFACEDESC PlainRequest(DWORD width, DWORD height, DWORD caps = DDSCAPS_OFFSCREENPLAIN) {
  DDSURFACEDESC desc{};
  desc.dwSize = sizeof(DDSURFACEDESC);
  desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  desc.ddsCaps.dwCaps = caps;
  desc.dwWidth = width;
  desc.dwHeight = height;
  return desc;
}

inline DDSURFACEDESC EmptyDescription() {
  DDSURFACEDESC desc{};
  desc.dwSize = sizeof(DDSURFACEDESC);
  return desc;
}

// A window registered with GDI for the life of the object.
struct RegisteredWindow {
  RegisteredWindow(int width, int height, POINT origin)
      : Surface(width, height, Display::Current().Format(), origin),
        Handle(RegisterWindow(&Surface)) {}
  ~RegisteredWindow() { UnregisterWindow(Handle); }
  RegisteredWindow(const RegisteredWindow&) = delete;
  RegisteredWindow& operator=(const RegisteredWindow&) = delete;

  BYTE* Pixel(int x, int y) {
    const SurfaceView view = Surface.Pixels();
    return view.Bits + y * view.Pitch + x * view.Format.BytesPerPixel();
  }

  MemoryWindowSurface Surface;
  HWND Handle;
};

class DDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Display::Install(PixelFormat::Rgb32(), 1024, 768);
    ClearDDrawFaults();
    ClearPrimaryBlts();
    SetPrimaryBltRecording(true);
  }
  void TearDown() override {
    SetPrimaryBltRecording(false);
    ClearPrimaryBlts();
    ExpectNoDDrawObjectsLeft("after the test");
    ClearDDrawFaults();
  }

  // The IDirectDraw2 interface of a new DirectDraw object; the first interface is gone again.
  static void MakeDirectDraw(InterfaceRef<IDirectDraw2>& directDraw2) {
    InterfaceRef<IDirectDraw> directDraw;
    ASSERT_EQ(DirectDrawCreate(nullptr, directDraw.Receive(), nullptr), DD_OK);
    ASSERT_EQ(directDraw->QueryInterface(IID_IDirectDraw2, directDraw2.ReceiveVoid()), DD_OK);
  }

  static void MakePlain(IDirectDraw2* directDraw, DWORD width, DWORD height,
                        InterfaceRef<IDirectDrawSurface>& surface) {
    DDSURFACEDESC request = PlainRequest(width, height);
    ASSERT_EQ(directDraw->CreateSurface(&request, surface.Receive(), nullptr), DD_OK);
  }
};
