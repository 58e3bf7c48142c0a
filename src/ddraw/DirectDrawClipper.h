#pragma once
// A clipper that follows one window: blits through it reach only that window's client area.
#include "CountedObject.h"
#include "DDraw.h"

class DirectDrawClipper : public IDirectDrawClipper, public CountedObject {
 public:
  HRESULT QueryInterface(const GUID& iid, void** object) override;
  ULONG AddRef() override { return AddReference(); }
  ULONG Release() override { return DropReference(); }
  HRESULT SetHWnd(DWORD flags, HWND window) override;

  // The window set with SetHWnd; nullptr before.
  HWND Window() const { return WindowValue; }

 protected:
  void Free() override { WindowValue = nullptr; }

 private:
  HWND WindowValue = nullptr;
};
