#include "BlendSurface24.h"

#include <cstddef>

#include "BlendTable.h"
#include "ByteRowKernels.h"

namespace {

// Walks `height` rows of each buffer with its own pitch; `units` is what the row routine counts
// (pixels or bytes). Pitches are signed: a surface may run its rows bottom-up.
void BlendRows(ByteRow blendRow, const ByteRowTable& table, std::size_t units, DWORD height,
               const void* a, const void* b, void* result, const DDSURFACEDESC& Desc1,
               const DDSURFACEDESC& Desc2, const DDSURFACEDESC& DescBlend) {
  const auto* rowA = static_cast<const BYTE*>(a);
  const auto* rowB = static_cast<const BYTE*>(b);
  auto* rowR = static_cast<BYTE*>(result);
  const std::ptrdiff_t pitchA = Desc1.lPitch, pitchB = Desc2.lPitch, pitchR = DescBlend.lPitch;
  for (DWORD row = 0; row < height; ++row) {
    blendRow(rowA, rowB, rowR, units, table);
    if (row + 1 == height) break;  // no position before or past the buffers is ever formed
    rowA += pitchA;
    rowB += pitchB;
    rowR += pitchR;
  }
}

}  // namespace

void BlendSurface24(const void* a, const void* b, void* result, const DDSURFACEDESC& Desc1,
                    const DDSURFACEDESC& Desc2, const DDSURFACEDESC& DescBlend,
                    BlendKernel kernel) {
  const DWORD bytesPerPixel = Desc1.ddpfPixelFormat.dwRGBBitCount / 8;
  // Any other pixel size would walk past the row it was given, so it blends nothing.
  if (bytesPerPixel != 3 && bytesPerPixel != 4) return;
  const std::size_t width = Desc1.dwWidth;
  const DWORD height = Desc1.dwHeight;
  if (height == 0 || width == 0) return;

  // The row routine and the frame's magnitudes are settled once, before the first row.
  const ByteRows& rows = ByteRowsFor(kernel);
  BlendMagnitudes magnitudes;
  const ByteRowTable table{BlendTable + BlendTableZero, &magnitudes};
  if (rows.ReadsMagnitudes) PackMagnitudes(table.Signed, magnitudes);
  if (bytesPerPixel == 4) {
    BlendRows(rows.Quad, table, width, height, a, b, result, Desc1, Desc2, DescBlend);
  } else {
    BlendRows(rows.Packed, table, width * 3, height, a, b, result, Desc1, Desc2, DescBlend);
  }
}
