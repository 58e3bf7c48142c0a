#pragma once
// The ddraw layer (src/ddraw): the DirectDraw stand-in, with counted interfaces, surfaces over the
// display model, the clipper and lost surfaces, blitting to the window with the row routines of
// src/pixels. It may include src/gdi, src/pixels, src/display and src/records. It never includes
// vcl or app, nor Qt or libjpeg.
// The test hooks (failures on request, counts of live objects) live with the tests (tests/hooks),
// which link object factories of their own in place of DDrawObjectFactory.cpp; the program holds
// none.
//
// The DirectDraw interfaces the program calls, with counted references, over the display model.
// Result codes are negative for failure.
#include <string>

#include "DDrawRecords.h"
#include "WinTypes.h"

struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
  bool operator==(const GUID&) const = default;
};

inline constexpr GUID IID_IDirectDraw2 = {
    0xB3A6F3E0, 0x2B43, 0x11CF, {0xA2, 0xDE, 0x00, 0xAA, 0x00, 0xB9, 0x33, 0x56}};

inline constexpr HRESULT DD_OK = 0;
inline constexpr HRESULT DDERR_WRONGMODE = static_cast<HRESULT>(0x8876024B);
// The other codes are this stand-in's own; DirectDrawErrorText has a sentence for each.
inline constexpr HRESULT DDERR_GENERIC = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT DDERR_INVALIDPARAMS = static_cast<HRESULT>(0x80070057);
inline constexpr HRESULT DDERR_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
inline constexpr HRESULT DDERR_SURFACELOST = static_cast<HRESULT>(0x887601C2);
inline constexpr HRESULT DDERR_SURFACEBUSY = static_cast<HRESULT>(0x887601AE);
inline constexpr HRESULT DDERR_NOTLOCKED = static_cast<HRESULT>(0x887601E6);
inline constexpr HRESULT DDERR_INVALIDOBJECT = static_cast<HRESULT>(0x88760082);
inline constexpr HRESULT DDERR_NOCLIPLIST = static_cast<HRESULT>(0x887600CD);
inline constexpr HRESULT DDERR_CANTCREATEDC = static_cast<HRESULT>(0x8876024D);
inline constexpr HRESULT DDERR_NODC = static_cast<HRESULT>(0x8876024F);

inline bool FAILED(HRESULT code) {
  return code < 0;
}
inline bool SUCCEEDED(HRESULT code) {
  return code >= 0;
}

class IUnknown {
 public:
  virtual HRESULT QueryInterface(const GUID& iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};

class IDirectDrawClipper : public IUnknown {
 public:
  virtual HRESULT SetHWnd(DWORD flags, HWND window) = 0;
};

class IDirectDrawSurface : public IUnknown {
 public:
  virtual HRESULT Blt(RECT* destRect, IDirectDrawSurface* source, RECT* sourceRect, DWORD flags,
                      DDBLTFX* effects) = 0;
  virtual HRESULT GetDC(HDC* dc) = 0;
  virtual HRESULT ReleaseDC(HDC dc) = 0;
  virtual HRESULT GetPixelFormat(DDPIXELFORMAT* format) = 0;
  virtual HRESULT GetSurfaceDesc(DDSURFACEDESC* description) = 0;
  virtual HRESULT IsLost() = 0;
  virtual HRESULT Lock(RECT* rect, DDSURFACEDESC* description, DWORD flags, HANDLE event) = 0;
  virtual HRESULT Unlock(void* pointer) = 0;
  virtual HRESULT Restore() = 0;
  virtual HRESULT SetClipper(IDirectDrawClipper* clipper) = 0;
};

class IDirectDraw : public IUnknown {};

class IDirectDraw2 : public IUnknown {
 public:
  virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
  virtual HRESULT CreateSurface(DDSURFACEDESC* description, IDirectDrawSurface** surface,
                                IUnknown* outer) = 0;
  virtual HRESULT CreateClipper(DWORD flags, IDirectDrawClipper** clipper, IUnknown* outer) = 0;
};

HRESULT DirectDrawCreate(GUID* driver, IDirectDraw** directDraw, IUnknown* outer);

// An English sentence for every code above, "Unrecognized Error" for any other.
std::string DirectDrawErrorText(HRESULT code);
