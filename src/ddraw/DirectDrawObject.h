#pragma once
// The DirectDraw object: one object behind both interfaces, as QueryInterface hands out the second
// interface of the same object. Surfaces and clippers do not hold it; they work on their own.
#include "CountedObject.h"
#include "DDraw.h"

class DirectDrawObject : public IDirectDraw, public IDirectDraw2, public CountedObject {
 public:
  HRESULT QueryInterface(const GUID& iid, void** object) override;
  ULONG AddRef() override { return AddReference(); }
  ULONG Release() override { return DropReference(); }
  HRESULT SetCooperativeLevel(HWND window, DWORD flags) override;
  HRESULT CreateSurface(DDSURFACEDESC* description, IDirectDrawSurface** surface,
                        IUnknown* outer) override;
  HRESULT CreateClipper(DWORD flags, IDirectDrawClipper** clipper, IUnknown* outer) override;

 protected:
  // The object holds nothing of its own: the window of the cooperative level is only checked.
  void Free() override {}
};
