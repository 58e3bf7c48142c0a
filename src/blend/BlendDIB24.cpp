/*
 * Blends DIB data row by row through the routine picked for the kernel, stepping all three buffers
 * by the same padded row length.
 */
#include "BlendDIB24.h"

#include <cstddef>

#include "BlendTable.h"
#include "ByteRowKernels.h"

void BlendDIB24(std::int32_t width, std::int32_t height, const BYTE* a, const BYTE* b, BYTE* result,
                BlendKernel kernel) {
  if (height <= 0 || width <= 0) return;
  // Width 5 gives 15 colour bytes in a 16-byte row.
  const std::size_t colourBytes = static_cast<std::size_t>(width) * 3;
  // 3 * width rounded up to whole 32-bit words, as every DIB row is.
  const std::size_t rowLength = (colourBytes + 3) / 4 * 4;
  const ByteRows& rows = ByteRowsFor(kernel);
  BlendMagnitudes magnitudes;
  const ByteRowTable table{BlendTable + BlendTableZero, &magnitudes};
  // Packed once for all rows, and only for kinds that read it.
  if (rows.ReadsMagnitudes) PackMagnitudes(table.Signed, magnitudes);
  for (std::int32_t row = 0; row < height; ++row) {
    rows.Packed(a, b, result, colourBytes, table);
    a += rowLength;
    b += rowLength;
    result += rowLength;
  }
}
