#include "BlendSurface24.h"

#include <cstddef>

#include "BlendByteRows.h"
#include "BlendTable.h"

void BlendSurface24(const void* a, const void* b, void* result, const DDSURFACEDESC& Desc1,
                    const DDSURFACEDESC& Desc2, const DDSURFACEDESC& DescBlend) {
  const DWORD bytesPerPixel = Desc1.ddpfPixelFormat.dwRGBBitCount / 8;
  // Any other pixel size would walk past the row it was given, so it blends nothing.
  if (bytesPerPixel != 3 && bytesPerPixel != 4) return;
  const std::size_t width = Desc1.dwWidth;
  const DWORD height = Desc1.dwHeight;
  if (height == 0 || width == 0) return;

  const auto* rowA = static_cast<const BYTE*>(a);
  const auto* rowB = static_cast<const BYTE*>(b);
  auto* rowR = static_cast<BYTE*>(result);
  // Pitches are signed: a surface may run its rows bottom-up.
  const std::ptrdiff_t pitchA = Desc1.lPitch, pitchB = Desc2.lPitch, pitchR = DescBlend.lPitch;
  const std::int32_t* table = BlendTable + BlendTableZero;
  for (DWORD row = 0; row < height; ++row) {
    if (bytesPerPixel == 4) {
      blendrows::BlendQuadRow(rowA, rowB, rowR, width, table);
    } else {
      blendrows::BlendPackedRow(rowA, rowB, rowR, width * 3, table);
    }
    rowA += pitchA;
    rowB += pitchB;
    rowR += pitchR;
  }
}
