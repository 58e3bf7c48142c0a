/*
 * Refuses interface queries and binds a clipper to a window whose handle resolves now; a failed
 * SetHWnd leaves the earlier window set.
 */
#include "DirectDrawClipper.h"

#include "Gdi.h"

HRESULT DirectDrawClipper::QueryInterface(const GUID&, void** object) {
  if (object == nullptr) return DDERR_INVALIDPARAMS;
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT DirectDrawClipper::SetHWnd(DWORD flags, HWND window) {
  if (!Alive()) return DDERR_INVALIDOBJECT;
  if (flags != 0 || WindowSurfaceFromHandle(window) == nullptr) return DDERR_INVALIDPARAMS;
  WindowValue = window;
  return DD_OK;
}
