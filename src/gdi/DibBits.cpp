// The work of GetDIBits and SetDIBits: a bitmap's rows to and from a caller's device-independent
// block.
#include "DibFormat.h"
#include "GdiObjects.h"
#include "PixelCalls.h"
#include "PixelTransfer.h"

namespace {

// The rows a call reaches: scans are counted from the bottom row up, and a call never goes past
// the bitmap's top.
struct ScanRange {
  int Count = 0;
  int TopRow = 0;  // the top-down row of the highest scan in the range
};

ScanRange Scans(const Bitmap& bitmap, UINT startScan, UINT scanLines) {
  ScanRange range;
  if (startScan >= static_cast<UINT>(bitmap.Height)) return range;
  const UINT available = static_cast<UINT>(bitmap.Height) - startScan;
  range.Count = static_cast<int>(scanLines < available ? scanLines : available);
  range.TopRow = bitmap.Height - static_cast<int>(startScan) - range.Count;
  return range;
}

void FillHeader(const Bitmap& bitmap, BITMAPINFOHEADER& header) {
  header.biWidth = bitmap.Width;
  header.biHeight = bitmap.Height;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(bitmap.BitCount);
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(bitmap.Pitch) * static_cast<DWORD>(bitmap.Height);
  header.biXPelsPerMeter = 0;
  header.biYPelsPerMeter = 0;
  header.biClrUsed = static_cast<DWORD>(bitmap.Palette.size());
  header.biClrImportant = 0;
}

Bitmap* CallBitmap(HDC dc, HBITMAP bitmap, const void* info, UINT usage) {
  if (!DcTable().Find(dc) || !info || usage != DIB_RGB_COLORS) return nullptr;
  return BitmapTable().Find(bitmap);
}

}  // namespace

int ReadDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, void* bits, BITMAPINFO* info,
               UINT usage) {
  Bitmap* object = CallBitmap(dc, bitmap, info, usage);
  if (!object) return 0;
  BITMAPINFOHEADER& header = info->bmiHeader;
  if (header.biSize != sizeof(BITMAPINFOHEADER)) return 0;
  if (!bits && header.biBitCount == 0) {
    FillHeader(*object, header);
    return 1;
  }
  const auto format = DibFormatForRead(header, *object);
  if (!format) return 0;
  WriteBehindHeader(info, *format);
  // Without a block the platform only completes the header and the colour table.
  if (!bits) return 1;
  const ScanRange range = Scans(*object, startScan, scanLines);
  if (range.Count == 0) return 0;
  PixelTransfer transfer;
  transfer.Source = object->Plane();
  transfer.SourceY = range.TopRow;
  transfer.Dest = DibPlane(static_cast<BYTE*>(bits), *format, range.Count);
  transfer.Columns = object->Width;
  transfer.Rows = range.Count;
  return TransferPixels(transfer) ? range.Count : 0;
}

int WriteDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, const void* bits,
                const BITMAPINFO* info, UINT usage) {
  Bitmap* object = CallBitmap(dc, bitmap, info, usage);
  if (!object || !bits) return 0;
  const auto format = DibFormatForWrite(*info, *object);
  if (!format) return 0;
  const ScanRange range = Scans(*object, startScan, scanLines);
  if (range.Count == 0) return 0;
  PixelTransfer transfer;
  // The block is only read; the plane type serves reads and writes alike.
  transfer.Source =
      DibPlane(const_cast<BYTE*>(static_cast<const BYTE*>(bits)), *format, range.Count);
  transfer.Dest = object->Plane();
  transfer.DestY = range.TopRow;
  transfer.Columns = object->Width;
  transfer.Rows = range.Count;
  return TransferPixels(transfer) ? range.Count : 0;
}
