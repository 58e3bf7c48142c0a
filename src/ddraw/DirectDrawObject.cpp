#include "DirectDrawObject.h"

#include "DDrawObjectFactory.h"
#include "DirectDrawClipper.h"
#include "DirectDrawSurface.h"
#include "Gdi.h"

namespace {

// The largest plain surface side; the screen of the display model is far smaller.
constexpr DWORD MaxSurfaceSide = 16384;

HRESULT CreatePrimary(const DDSURFACEDESC& description, IDirectDrawSurface** surface) {
  // The primary surface is the screen: its size and format are not the caller's to choose.
  if (description.dwFlags != DDSD_CAPS || description.ddsCaps.dwCaps != DDSCAPS_PRIMARYSURFACE) {
    return DDERR_INVALIDPARAMS;
  }
  return DirectDrawSurface::MakePrimary(surface);
}

HRESULT CreatePlain(const DDSURFACEDESC& description, IDirectDrawSurface** surface) {
  constexpr DWORD plainCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
  const DWORD caps = description.ddsCaps.dwCaps;
  // Only the display's own format is offered, so no pixel format may be asked for.
  if (description.dwFlags != (DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH) || caps == 0 ||
      (caps & ~plainCaps) != 0) {
    return DDERR_INVALIDPARAMS;
  }
  if (description.dwWidth == 0 || description.dwHeight == 0 ||
      description.dwWidth > MaxSurfaceSide || description.dwHeight > MaxSurfaceSide) {
    return DDERR_INVALIDPARAMS;
  }
  return DirectDrawSurface::MakePlain(static_cast<int>(description.dwWidth),
                                      static_cast<int>(description.dwHeight), caps, surface);
}

}  // namespace

HRESULT DirectDrawCreate(GUID* driver, IDirectDraw** directDraw, IUnknown* outer) {
  if (directDraw == nullptr) return DDERR_INVALIDPARAMS;
  *directDraw = nullptr;
  // Only the display driver itself is offered, and objects can't be aggregated.
  if (driver != nullptr || outer != nullptr) return DDERR_INVALIDPARAMS;
  DirectDrawObject* made = nullptr;
  if (const HRESULT result = NewDirectDrawObject(&made); FAILED(result)) return result;
  *directDraw = static_cast<IDirectDraw*>(made);
  return DD_OK;
}

HRESULT DirectDrawObject::QueryInterface(const GUID& iid, void** object) {
  if (object == nullptr) return DDERR_INVALIDPARAMS;
  *object = nullptr;
  if (!Alive()) return DDERR_INVALIDOBJECT;
  if (!(iid == IID_IDirectDraw2)) return E_NOINTERFACE;
  AddRef();
  *object = static_cast<IDirectDraw2*>(this);
  return DD_OK;
}

HRESULT DirectDrawObject::SetCooperativeLevel(HWND window, DWORD flags) {
  if (!Alive()) return DDERR_INVALIDOBJECT;
  // Windowed use only: exclusive and full-screen modes don't exist on this display.
  if (flags != DDSCL_NORMAL || WindowSurfaceFromHandle(window) == nullptr) {
    return DDERR_INVALIDPARAMS;
  }
  return DD_OK;
}

HRESULT DirectDrawObject::CreateSurface(DDSURFACEDESC* description, IDirectDrawSurface** surface,
                                        IUnknown* outer) {
  if (surface == nullptr) return DDERR_INVALIDPARAMS;
  *surface = nullptr;
  if (!Alive()) return DDERR_INVALIDOBJECT;
  if (description == nullptr || outer != nullptr || description->dwSize != sizeof(DDSURFACEDESC) ||
      (description->dwFlags & DDSD_CAPS) == 0) {
    return DDERR_INVALIDPARAMS;
  }
  if ((description->ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE) != 0) {
    return CreatePrimary(*description, surface);
  }
  return CreatePlain(*description, surface);
}

HRESULT DirectDrawObject::CreateClipper(DWORD flags, IDirectDrawClipper** clipper,
                                        IUnknown* outer) {
  if (clipper == nullptr) return DDERR_INVALIDPARAMS;
  *clipper = nullptr;
  if (!Alive()) return DDERR_INVALIDOBJECT;
  if (flags != 0 || outer != nullptr) return DDERR_INVALIDPARAMS;
  DirectDrawClipper* made = nullptr;
  if (const HRESULT result = NewClipperObject(&made); FAILED(result)) return result;
  *clipper = made;
  return DD_OK;
}
