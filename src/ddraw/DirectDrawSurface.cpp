/*
 * Implements surfaces that callers draw into through Lock or GetDC and then copy to a window
 * through the primary surface's clipper. A plain surface owns its pixels in Memory, while the
 * primary has none and only routes blits. Lock and GetDC exclude each other, and Blt and Restore
 * respect them through Busy. Losing the display frees nothing: a surface counts as lost once the
 * display's ids differ from those stored with its memory, and Restore brings them level again.
 */
#include "DirectDrawSurface.h"

#include <cstdint>
#include <new>

#include "DDrawObjectFactory.h"
#include "DirectDrawClipper.h"
#include "Display.h"
#include "Gdi.h"
#include "SurfaceFormat.h"
#include "WindowBlit.h"

namespace {

// More surface memory than this is refused as the driver would refuse it, not attempted.
constexpr std::int64_t MaxSurfaceBytes = std::int64_t{1} << 30;

// Widened before subtracting: right 2147483647 with left -1 gives 2147483648, which a 32-bit
// subtraction could not hold.
std::int64_t RectWidth(const RECT& rect) {
  return std::int64_t{rect.right} - rect.left;
}
std::int64_t RectHeight(const RECT& rect) {
  return std::int64_t{rect.bottom} - rect.top;
}

// An empty or inverted rectangle is never inside, even when its edges lie within the bounds.
bool Inside(const RECT& rect, const RECT& bounds) {
  return rect.left >= bounds.left && rect.top >= bounds.top && rect.right <= bounds.right &&
         rect.bottom <= bounds.bottom && RectWidth(rect) > 0 && RectHeight(rect) > 0;
}

}  // namespace

void DirectDrawSurface::DeviceContextDeleter::operator()(HDC dc) const {
  DeleteDC(dc);
}

// Skips AllocateMemory, so the primary's Memory stays empty; Lock and GetDC refuse the primary for
// that reason.
HRESULT DirectDrawSurface::MakePrimary(IDirectDrawSurface** surface) {
  const Display& display = Display::Current();
  DirectDrawSurface* made = nullptr;
  const HRESULT result = NewSurfaceObject(true, display.ScreenWidth(), display.ScreenHeight(),
                                          DDSCAPS_PRIMARYSURFACE, &made);
  if (FAILED(result)) return result;
  *surface = made;
  return DD_OK;
}

HRESULT DirectDrawSurface::MakePlain(int width, int height, DWORD caps,
                                     IDirectDrawSurface** surface) {
  DirectDrawSurface* made = nullptr;
  if (const HRESULT result = NewSurfaceObject(false, width, height, caps, &made); FAILED(result)) {
    return result;
  }
  if (const HRESULT result = made->AllocateMemory(); FAILED(result)) {
    // Drops the only reference, so Free runs; the caller's pointer has not been set yet.
    made->Release();
    return result;
  }
  *surface = made;
  return DD_OK;
}

// Members initialize in declaration order, not in the order listed here: Format must stay declared
// before Pitch, and CreationModeId before MemoryModeId, since the later ones read the earlier.
DirectDrawSurface::DirectDrawSurface(bool primary, int width, int height, DWORD caps)
    : Primary(primary),
      Width(width),
      Height(height),
      Caps(caps),
      Format(Display::Current().Format()),
      Pitch(primary ? width * Format.BytesPerPixel() : SurfacePitch(width, Format)),
      CreationModeId(Display::Current().ModeId()),
      MemoryModeId(CreationModeId),
      MemoryLossId(Display::Current().LossId()) {}

// Serves both creation and Restore. The new block is built aside and swapped in only on success,
// so a failure keeps the old memory and the old ids, and a lost surface stays lost.
HRESULT DirectDrawSurface::AllocateMemory() {
  // In 64 bits, as a pitch of 65536 over 32768 rows would already overflow an int. The same pitch
  // over 16384 rows is exactly the limit and passes.
  const std::int64_t bytes = std::int64_t{Pitch} * Height;
  if (bytes > MaxSurfaceBytes) return DDERR_OUTOFMEMORY;
  try {
    // New memory holds nothing of the old; zero stands for "contents undefined".
    std::vector<BYTE> memory(static_cast<std::size_t>(bytes));
    Memory.swap(memory);
  } catch (const std::bad_alloc&) {
    return DDERR_OUTOFMEMORY;
  }
  MemoryModeId = Display::Current().ModeId();
  MemoryLossId = Display::Current().LossId();
  return DD_OK;
}

void DirectDrawSurface::Free() {
  Clipper.Clear();
  // The device context was made over a view of Memory, so it goes before the memory does.
  DeviceContext.reset();
  Locked = false;
  // Swapping with an empty vector gives the block back; clear() would keep the capacity.
  std::vector<BYTE>().swap(Memory);
}

bool DirectDrawSurface::Lost() const {
  const Display& display = Display::Current();
  return display.ModeId() != MemoryModeId || display.LossId() != MemoryLossId;
}

// The view points into Memory and is stale once AllocateMemory or Free has replaced the block.
SurfaceView DirectDrawSurface::View() {
  return SurfaceView{Memory.data(), Width, Height, Pitch, Format};
}

// Overwrites the whole record, lpSurface included. Lock adds the pointer and its flag afterwards.
void DirectDrawSurface::FillDescription(DDSURFACEDESC& description) const {
  description = DDSURFACEDESC{};
  description.dwSize = sizeof(DDSURFACEDESC);
  description.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_PIXELFORMAT;
  description.dwHeight = static_cast<DWORD>(Height);
  description.dwWidth = static_cast<DWORD>(Width);
  description.lPitch = Pitch;
  description.ddpfPixelFormat = DescribePixelFormat(Format);
  description.ddsCaps.dwCaps = Caps;
}

HRESULT DirectDrawSurface::QueryInterface(const GUID&, void** object) {
  if (object == nullptr) return DDERR_INVALIDPARAMS;
  *object = nullptr;
  return E_NOINTERFACE;
}

// With no source and no source rectangle the area is empty, which does no harm because
// BltOntoScreen refuses a null source before it looks at the rectangle.
DirectDrawSurface::BltArea DirectDrawSurface::AreaOfBlt(const RECT* destRect,
                                                        const DirectDrawSurface* source,
                                                        const RECT* sourceRect) const {
  return BltArea{
      destRect != nullptr ? *destRect : Bounds(),
      sourceRect != nullptr ? *sourceRect : (source != nullptr ? source->Bounds() : RECT{})};
}

HRESULT DirectDrawSurface::Blt(RECT* destRect, IDirectDrawSurface* source, RECT* sourceRect,
                               DWORD flags, DDBLTFX* effects) {
  // An effects record is optional, but one that is passed must say its size, as the driver checks.
  if (effects != nullptr && effects->dwSize != sizeof(DDBLTFX)) return DDERR_INVALIDPARAMS;
  // Gives null for a null source or another implementation of the interface; both end as
  // DDERR_INVALIDPARAMS.
  auto* from = dynamic_cast<DirectDrawSurface*>(source);
  const BltArea area = AreaOfBlt(destRect, from, sourceRect);
  return BltOntoScreen(area.Dest, from, area.Source, flags);
}

HRESULT DirectDrawSurface::BltOntoScreen(const RECT& dest, DirectDrawSurface* source,
                                         const RECT& sourceRect, DWORD flags) {
  if (!Alive()) return DDERR_INVALIDOBJECT;
  // Only what the program does: plain copies of equal size from a plain surface to the screen.
  if (!Primary || source == nullptr || !source->Alive() || source->Primary) {
    return DDERR_INVALIDPARAMS;
  }
  if ((flags & ~DDBLT_WAIT) != 0) return DDERR_INVALIDPARAMS;
  if (Lost() || source->Lost()) return DDERR_SURFACELOST;
  // Blits run at once here, so waiting is never needed, but a locked source can't be read.
  if (source->Busy()) return DDERR_SURFACEBUSY;
  // No stretching: a source 0..320 wide may go to 100..420, but not to 100..421.
  if (!Inside(sourceRect, source->Bounds()) || RectWidth(dest) != RectWidth(sourceRect) ||
      RectHeight(dest) != RectHeight(sourceRect)) {
    return DDERR_INVALIDPARAMS;
  }
  // Without a clipper the blit lands on the bare screen, which no window shows.
  if (!Clipper) return DD_OK;
  // The cast holds because SetClipper stores nothing but a DirectDrawClipper. Window and handle
  // are looked up for each blit, so a later SetHWnd takes effect at once.
  const HWND window = static_cast<DirectDrawClipper*>(Clipper.Get())->Window();
  WindowSurface* target = window != nullptr ? WindowSurfaceFromHandle(window) : nullptr;
  if (target == nullptr) return DDERR_NOCLIPLIST;
  return BlitToWindow(*target, dest, source->View(), POINT{sourceRect.left, sourceRect.top},
                      Bounds());
}

HRESULT DirectDrawSurface::GetDC(HDC* dc) {
  if (dc == nullptr) return DDERR_INVALIDPARAMS;
  *dc = nullptr;
  if (!Alive()) return DDERR_INVALIDOBJECT;
  if (Primary) return DDERR_CANTCREATEDC;
  if (Lost()) return DDERR_SURFACELOST;
  if (Busy()) return DDERR_SURFACEBUSY;
  // From here until ReleaseDC the surface is busy: Lock, a second GetDC and a blit from it are
  // refused.
  DeviceContext.reset(CreateSurfaceDC(View()));
  if (!DeviceContext) return DDERR_CANTCREATEDC;
  *dc = DeviceContext.get();
  return DD_OK;
}

// Doesn't ask whether the surface is lost, so a caller can still hand back the context, which
// Restore needs before it can replace the memory.
HRESULT DirectDrawSurface::ReleaseDC(HDC dc) {
  if (!Alive()) return DDERR_INVALIDOBJECT;
  if (!DeviceContext) return DDERR_NODC;
  if (dc != DeviceContext.get()) return DDERR_INVALIDPARAMS;
  DeviceContext.reset();
  return DD_OK;
}

HRESULT DirectDrawSurface::GetPixelFormat(DDPIXELFORMAT* format) {
  if (!Alive()) return DDERR_INVALIDOBJECT;
  if (format == nullptr || format->dwSize != sizeof(DDPIXELFORMAT)) return DDERR_INVALIDPARAMS;
  *format = DescribePixelFormat(Format);
  return DD_OK;
}

HRESULT DirectDrawSurface::GetSurfaceDesc(DDSURFACEDESC* description) {
  if (!Alive()) return DDERR_INVALIDOBJECT;
  // The caller must fill in dwSize first; a wrong size is refused before anything is written.
  if (description == nullptr || description->dwSize != sizeof(DDSURFACEDESC)) {
    return DDERR_INVALIDPARAMS;
  }
  FillDescription(*description);
  return DD_OK;
}

HRESULT DirectDrawSurface::IsLost() {
  if (!Alive()) return DDERR_INVALIDOBJECT;
  return Lost() ? DDERR_SURFACELOST : DD_OK;
}

HRESULT DirectDrawSurface::Lock(RECT* rect, DDSURFACEDESC* description, DWORD, HANDLE event) {
  if (!Alive()) return DDERR_INVALIDOBJECT;
  // Whole surfaces only; the screen's memory is the windows', not the caller's.
  if (rect != nullptr || event != nullptr || description == nullptr ||
      description->dwSize != sizeof(DDSURFACEDESC) || Primary) {
    return DDERR_INVALIDPARAMS;
  }
  if (Lost()) return DDERR_SURFACELOST;
  if (Busy()) return DDERR_SURFACEBUSY;
  FillDescription(*description);
  description->dwFlags |= DDSD_LPSURFACE;
  // Restore refuses a locked surface, so this pointer holds until Unlock or the last Release, even
  // if the display loses its surfaces meanwhile.
  description->lpSurface = Memory.data();
  Locked = true;
  return DD_OK;
}

// The pointer is ignored, since only the whole surface can be locked. Works on a lost surface too.
HRESULT DirectDrawSurface::Unlock(void*) {
  if (!Alive()) return DDERR_INVALIDOBJECT;
  if (!Locked) return DDERR_NOTLOCKED;
  Locked = false;
  return DD_OK;
}

HRESULT DirectDrawSurface::Restore() {
  if (!Alive()) return DDERR_INVALIDOBJECT;
  const Display& display = Display::Current();
  // Tested against the creation mode, which never changes, and before anything else about the
  // memory.
  if (display.ModeId() != CreationModeId) return DDERR_WRONGMODE;
  if (!Lost()) return DD_OK;
  // Memory in use can't be replaced under its user.
  if (Busy()) return DDERR_SURFACEBUSY;
  if (Primary) {
    // The mode is already known to match, so only the loss id needs renewing.
    MemoryLossId = display.LossId();
    return DD_OK;
  }
  // The pixels come back as zeros, so the caller must draw them again.
  return AllocateMemory();
}

// Null detaches the clipper; a foreign or dead one is refused and the current one stays.
HRESULT DirectDrawSurface::SetClipper(IDirectDrawClipper* clipper) {
  if (!Alive()) return DDERR_INVALIDOBJECT;
  if (clipper == nullptr) {
    Clipper.Clear();
    return DD_OK;
  }
  auto* own = dynamic_cast<DirectDrawClipper*>(clipper);
  if (own == nullptr || !own->Alive()) return DDERR_INVALIDPARAMS;
  // The surface keeps a reference of its own; taken before the old one goes, in case they're one.
  own->AddRef();
  *Clipper.Receive() = own;
  return DD_OK;
}
