// The "DDraw" frame: the two pictures blended straight into the locked memory of the blend
// surface, then presented by one blit.
#include <algorithm>
#include <array>
#include <string>

#include "BlendSurface16.h"
#include "BlendSurface24.h"
#include "BlendTable.h"
#include "DDraw.h"
#include "DDrawFrameMarks.h"
#include "Exception.h"
#include "LumarisU.h"
#include "TimeGetTime.h"

TDDrawFrameHook DDrawFrameHook = nullptr;

namespace {

// The surfaces one frame has locked, unlocked in locking order when the frame is done with them or
// leaves with an error.
class FrameLocks {
 public:
  FrameLocks() = default;
  FrameLocks(const FrameLocks&) = delete;
  FrameLocks& operator=(const FrameLocks&) = delete;
  ~FrameLocks() { UnlockAll(); }

  void* Lock(IDirectDrawSurface* surface, const DDSURFACEDESC& desc) {
    void* bits = GetSafeDDBits(surface, desc);
    Held[Count++] = surface;
    return bits;
  }
  void UnlockAll() {
    for (int index = 0; index < Count; ++index) SafeUnlockDDBits(Held[index]);
    Count = 0;
  }

 private:
  std::array<IDirectDrawSurface*, 3> Held{};
  int Count = 0;
};

// The kernels walk picture 1's rectangle through all three buffers. Picture 2 may be smaller, so
// they get the rectangle both pictures cover; the rest of the blend surface keeps what it holds.
struct CommonDescriptions {
  DDSURFACEDESC Desc1;
  DDSURFACEDESC Desc2;
  DDSURFACEDESC DescBlend;
};

CommonDescriptions LimitToCommonArea(const DDSURFACEDESC& desc1, const DDSURFACEDESC& desc2,
                                     const DDSURFACEDESC& descBlend) {
  const DWORD width = std::min({desc1.dwWidth, desc2.dwWidth, descBlend.dwWidth});
  const DWORD height = std::min({desc1.dwHeight, desc2.dwHeight, descBlend.dwHeight});
  CommonDescriptions common{desc1, desc2, descBlend};
  for (DDSURFACEDESC* desc : {&common.Desc1, &common.Desc2, &common.DescBlend}) {
    desc->dwWidth = width;
    desc->dwHeight = height;
  }
  return common;
}

}  // namespace

void* GetSafeDDBits(IDirectDrawSurface* Surface, DDSURFACEDESC Desc) {
  const HRESULT result = Surface->Lock(nullptr, &Desc, DDLOCK_WAIT, nullptr);
  if (FAILED(result)) throw Exception("GetSafeDDBits: " + DirectDrawErrorText(result));
  return Desc.lpSurface;
}

void SafeUnlockDDBits(IDirectDrawSurface* Surface) {
  Surface->Unlock(nullptr);
}

void TForm1::GetSetDDrawBits() {
  // After a failed re-initialisation the surfaces can be missing: no frame then, and the frame
  // time keeps its text.
  if (!HasDDrawSurfaces()) return;

  MarkDDrawFrame(TDDrawFramePoint::Begun);
  const DWORD start = timeGetTime();
  FrameLocks locks;
  const void* bits1 = locks.Lock(Surface1.Get(), Desc1);
  const void* bits2 = locks.Lock(Surface2.Get(), Desc2);
  void* bitsBlend = locks.Lock(SurfaceBlend.Get(), DescBlend);
  MarkDDrawFrame(TDDrawFramePoint::Locked);

  BuildBlendTable(FadeLevel);
  const CommonDescriptions common = LimitToCommonArea(Desc1, Desc2, DescBlend);
  switch (DescBlend.ddpfPixelFormat.dwRGBBitCount) {
    case 15:
    case 16:
      BlendSurface16(bits1, bits2, bitsBlend, common.Desc1, common.Desc2, common.DescBlend);
      break;
    case 24:
    case 32:
      BlendSurface24(bits1, bits2, bitsBlend, common.Desc1, common.Desc2, common.DescBlend);
      break;
    default:
      throw Exception("GetSetDDrawBits: <> 15..32 bpp");
  }
  MarkDDrawFrame(TDDrawFramePoint::Blended);
  locks.UnlockAll();
  MarkDDrawFrame(TDDrawFramePoint::Unlocked);

  FormPaint(this);
  MarkDDrawFrame(TDDrawFramePoint::Presented);
  lFrameTime->SetCaption(std::to_string(static_cast<DWORD>(timeGetTime() - start)));
  MarkDDrawFrame(TDDrawFramePoint::Labelled);
}
