// DirectDraw set-up of the form: the DirectDraw object, the primary surface with a clipper bound to
// the form's window, and the three picture surfaces made from the picture bitmaps.
#include "DDraw.h"
#include "Gdi.h"
#include "InterfaceRef.h"
#include "LumarisU.h"
#include "MessageSink.h"

namespace {

// A failed step is shown at once and set-up goes on or stops as the caller decides; nothing is
// rolled back, FreeDirectDraw releases whatever was made.
void ReportFailure(const char* prefix, HRESULT code) {
  ShowMessage(prefix + DirectDrawErrorText(code));
}

// Binds a clipper to the form's window and hands it to the primary surface. Every failure is
// reported and set-up goes on: the primary surface is then simply unclipped.
void AttachClipper(TForm1& form) {
  HRESULT result = form.DDraw2->CreateClipper(0, form.Clipper.Receive(), nullptr);
  if (FAILED(result)) {
    ReportFailure("CreateClipper: ", result);
    return;
  }
  result = form.Clipper->SetHWnd(0, form.Handle());
  if (FAILED(result)) {
    ReportFailure("DDrawClipper.SetHWnd: ", result);
    return;
  }
  result = form.PrimarySurface->SetClipper(form.Clipper.Get());
  if (FAILED(result)) {
    ReportFailure("SetClipper: ", result);
    return;
  }
  // The primary surface holds its own reference now.
  form.Clipper.Clear();
}

// Makes one surface of the bitmap's size in the display's format, stores it and the description
// DirectDraw reports for it, and copies the bitmap into it through GDI.
bool BMPToSurface(TForm1& form, TBitmap& bitmap, InterfaceRef<IDirectDrawSurface>& surface,
                  DDSURFACEDESC& desc, bool offscreen) {
  desc = DDSURFACEDESC{};
  desc.dwSize = sizeof(DDSURFACEDESC);
  desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  desc.ddsCaps.dwCaps = offscreen ? DDSCAPS_OFFSCREENPLAIN : DDSCAPS_SYSTEMMEMORY;
  desc.dwWidth = static_cast<DWORD>(bitmap.Width());
  desc.dwHeight = static_cast<DWORD>(bitmap.Height());
  HRESULT result = form.DDraw2->CreateSurface(&desc, surface.Receive(), nullptr);
  if (FAILED(result)) {
    ReportFailure("BMPToSurface: ", result);
    return false;
  }
  result = surface->GetSurfaceDesc(&desc);
  if (FAILED(result)) {
    ReportFailure("BMPToSurface: ", result);
    return false;
  }
  HDC surfaceDC = nullptr;
  result = surface->GetDC(&surfaceDC);
  if (FAILED(result)) {
    ReportFailure("BMPToSurface: ", result);
    return false;
  }
  // A failing copy is not reported: the surface counts as made, as on the original platform.
  BitBlt(surfaceDC, 0, 0, bitmap.Width(), bitmap.Height(), bitmap.Canvas().Handle(), 0, 0, SRCCOPY);
  result = surface->ReleaseDC(surfaceDC);
  if (FAILED(result)) {
    ReportFailure("BMPToSurface: ", result);
    return false;
  }
  return true;
}

}  // namespace

bool TForm1::InitDirectDraw() {
  // The first interface is only needed to ask for the second; it goes on every way out.
  InterfaceRef<IDirectDraw> directDraw;
  HRESULT result = DirectDrawCreate(nullptr, directDraw.Receive(), nullptr);
  if (FAILED(result)) {
    ReportFailure("DirectDrawCreate: ", result);
    return false;
  }
  result = directDraw->QueryInterface(IID_IDirectDraw2, DDraw2.ReceiveVoid());
  if (FAILED(result)) {
    ReportFailure("DirectDraw.QueryInterface: ", result);
    return false;
  }
  directDraw.Clear();

  result = DDraw2->SetCooperativeLevel(Handle(), DDSCL_NORMAL);
  if (FAILED(result)) {
    ReportFailure("SetCooperativeLevel: ", result);
    return false;
  }
  DDSURFACEDESC primaryDesc{};
  primaryDesc.dwSize = sizeof(DDSURFACEDESC);
  primaryDesc.dwFlags = DDSD_CAPS;
  primaryDesc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  result = DDraw2->CreateSurface(&primaryDesc, PrimarySurface.Receive(), nullptr);
  if (FAILED(result)) {
    ReportFailure("Create primary Surface: ", result);
    return false;
  }
  AttachClipper(*this);
  // A clipper message box lets paints run; one that finds the display in another mode makes
  // everything anew, and when that fails the primary surface is gone when the box closes.
  if (!PrimarySurface) return false;

  DDPIXELFORMAT format{};
  format.dwSize = sizeof(DDPIXELFORMAT);
  result = PrimarySurface->GetPixelFormat(&format);
  if (FAILED(result)) {
    ReportFailure("GetPixelFormat: ", result);
    return false;
  }
  if ((format.dwFlags & DDPF_PALETTEINDEXED8) != 0) {
    ShowMessage("Mit Paletten kann dieses Programm leider nicht umgehen");
    return false;
  }
  if ((format.dwFlags & DDPF_RGB) == 0) {
    ShowMessage("Desktop nicht im RGB-Modus? (Wow...)");
    return false;
  }
  return CreateSurfaces();
}

void TForm1::FreeDirectDraw() {
  Surface1.Clear();
  Surface2.Clear();
  SurfaceBlend.Clear();
  Clipper.Clear();
  PrimarySurface.Clear();
  DDraw2.Clear();
}

bool TForm1::CreateSurfaces() {
  // Without the DirectDraw object or a picture there is nothing to make surfaces from; the form
  // never asks for them then, and nothing is touched.
  if (!DDraw2 || !Pic1 || !Pic2) return false;
  return BMPToSurface(*this, *Pic1, Surface1, Desc1, false) &&
         BMPToSurface(*this, *Pic2, Surface2, Desc2, false) &&
         BMPToSurface(*this, *Pic1, SurfaceBlend, DescBlend, true);
}
