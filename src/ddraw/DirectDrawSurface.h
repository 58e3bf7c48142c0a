#pragma once
// A DirectDraw surface: the primary surface (the whole screen, shown through the windows' own
// surfaces) or a plain surface with memory of its own in the display's format. Surface memory
// belongs to the display mode it was made in: when the display loses its surfaces or changes its
// mode, the surface is lost until Restore, and after a mode change it can't be restored at all.
#include <memory>
#include <vector>

#include "CountedObject.h"
#include "DDraw.h"
#include "InterfaceRef.h"
#include "PixelFormat.h"

class DirectDrawSurface : public IDirectDrawSurface, public CountedObject {
 public:
  static HRESULT MakePrimary(IDirectDrawSurface** surface);
  static HRESULT MakePlain(int width, int height, DWORD caps, IDirectDrawSurface** surface);

  DirectDrawSurface(bool primary, int width, int height, DWORD caps);

  HRESULT QueryInterface(const GUID& iid, void** object) override;
  ULONG AddRef() override { return AddReference(); }
  ULONG Release() override { return DropReference(); }
  HRESULT Blt(RECT* destRect, IDirectDrawSurface* source, RECT* sourceRect, DWORD flags,
              DDBLTFX* effects) override;
  HRESULT GetDC(HDC* dc) override;
  HRESULT ReleaseDC(HDC dc) override;
  HRESULT GetPixelFormat(DDPIXELFORMAT* format) override;
  HRESULT GetSurfaceDesc(DDSURFACEDESC* description) override;
  HRESULT IsLost() override;
  HRESULT Lock(RECT* rect, DDSURFACEDESC* description, DWORD flags, HANDLE event) override;
  HRESULT Unlock(void* pointer) override;
  HRESULT Restore() override;
  HRESULT SetClipper(IDirectDrawClipper* clipper) override;

 protected:
  // The rectangles a Blt works on: a missing one stands for the whole surface.
  struct BltArea {
    RECT Dest;
    RECT Source;
  };
  BltArea AreaOfBlt(const RECT* destRect, const DirectDrawSurface* source,
                    const RECT* sourceRect) const;
  bool IsPrimary() const { return Primary; }
  bool IsLocked() const { return Locked; }
  void Free() override;

 private:
  struct DeviceContextDeleter {
    void operator()(HDC dc) const;
  };

  HRESULT AllocateMemory();
  bool Lost() const;
  bool Busy() const { return Locked || DeviceContext != nullptr; }
  RECT Bounds() const { return RECT{0, 0, Width, Height}; }
  SurfaceView View();
  void FillDescription(DDSURFACEDESC& description) const;
  HRESULT BltOntoScreen(const RECT& dest, DirectDrawSurface* source, const RECT& sourceRect,
                        DWORD flags);

  bool Primary;
  int Width;
  int Height;
  DWORD Caps;
  PixelFormat Format;
  int Pitch;
  unsigned CreationModeId;
  unsigned MemoryModeId;
  unsigned MemoryLossId;
  std::vector<BYTE> Memory;
  bool Locked = false;
  std::unique_ptr<HDC__, DeviceContextDeleter> DeviceContext;
  InterfaceRef<IDirectDrawClipper> Clipper;
};
