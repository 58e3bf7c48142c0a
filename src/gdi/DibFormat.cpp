/*
 * Turns a caller's DIB header into the layout, colour table and row order that ReadDIBits and
 * WriteDIBits transfer with. Both directions share one header check. Reading then takes colours
 * from the bitmap or the system palette, while writing takes colours or masks from the memory
 * behind the header. After a read format is chosen, WriteBehindHeader reports it to the caller,
 * and DibPlane lays a format over the block so that rows run top-down in either order.
 */
#include "DibFormat.h"

#include <cstring>

#include "Display.h"

namespace {

constexpr std::size_t HeaderSize = sizeof(BITMAPINFOHEADER);

// Width and height must be the bitmap's, the compression plain or bit fields where they apply.
bool CheckHeader(const BITMAPINFOHEADER& header, const Bitmap& bitmap) {
  if (header.biSize != HeaderSize || !SupportedBitCount(header.biBitCount)) return false;
  // Widened before negating, because the smallest 32-bit height has no positive 32-bit
  // counterpart.
  const long long rows = header.biHeight < 0 ? -static_cast<long long>(header.biHeight)
                                             : static_cast<long long>(header.biHeight);
  // The header describes the whole bitmap even when a call moves only some of its scans.
  if (header.biWidth != bitmap.Width || rows != bitmap.Height) return false;
  if (header.biCompression == BI_RGB) return true;
  return header.biCompression == BI_BITFIELDS &&
         (header.biBitCount == 16 || header.biBitCount == 32);
}

DibFormat Frame(const BITMAPINFOHEADER& header, const Bitmap& bitmap) {
  DibFormat format;
  format.Width = bitmap.Width;
  format.RowLength = DibRowLength(header.biWidth, header.biBitCount);
  format.Rows = bitmap.Height;
  // A negative height marks a block whose first row is the top one.
  format.TopDown = header.biHeight < 0;
  return format;
}

}  // namespace

std::optional<DibFormat> DibFormatForRead(const BITMAPINFOHEADER& header, const Bitmap& bitmap) {
  if (!CheckHeader(header, bitmap)) return std::nullopt;
  DibFormat format = Frame(header, bitmap);
  const int bitCount = header.biBitCount;
  if (bitCount <= 8) {
    // Equal depths keep the bitmap's own colours; an 8-bit read from another depth uses the system
    // palette.
    if (bitCount == bitmap.BitCount) {
      format.Table = bitmap.Palette;
    } else if (bitCount == 8) {
      const auto& system = Display::Current().SystemPalette();
      format.Table.assign(system.begin(), system.end());
    } else {
      return std::nullopt;  // 1 and 4 bits only from a bitmap of that bit count
    }
    format.Layout =
        IndexedLayout(bitCount, format.Table.data(), static_cast<int>(format.Table.size()));
    return format;
  }
  // Bit-field reads get the masks of the platform's plain layouts: 5-5-5 and 8-8-8.
  format.Layout = *MaskedLayout(bitCount, 0, 0, 0);
  return format;
}

std::optional<DibFormat> DibFormatForWrite(const BITMAPINFO& info, const Bitmap& bitmap) {
  const BITMAPINFOHEADER& header = info.bmiHeader;
  if (!CheckHeader(header, bitmap)) return std::nullopt;
  DibFormat format = Frame(header, bitmap);
  const int bitCount = header.biBitCount;
  const BYTE* behind = reinterpret_cast<const BYTE*>(&info) + HeaderSize;
  if (bitCount <= 8) {
    // An 8-bit block may go into a bitmap of another depth; 1-bit and 4-bit blocks may not.
    if (bitCount < 8 && bitCount != bitmap.BitCount) return std::nullopt;
    // Zero means a full table, so 256 entries for 8 bits.
    const DWORD count = header.biClrUsed ? header.biClrUsed : (1u << bitCount);
    // Tested before the copy, which bounds how far it reads behind the header: 17 entries for a
    // 4-bit block are refused.
    if (count > (1u << bitCount)) return std::nullopt;
    format.Table.resize(count);
    std::memcpy(format.Table.data(), behind, count * sizeof(RGBQUAD));
    format.Layout = IndexedLayout(bitCount, format.Table.data(), static_cast<int>(count));
    return format;
  }
  DWORD masks[3] = {0, 0, 0};
  // Bit fields store red, green and blue masks right behind the header. For plain blocks the masks
  // stay zero, which selects the default layout, as in the read path.
  if (header.biCompression == BI_BITFIELDS) std::memcpy(masks, behind, sizeof masks);
  const auto layout = MaskedLayout(bitCount, masks[0], masks[1], masks[2]);
  if (!layout) return std::nullopt;
  format.Layout = *layout;
  return format;
}

void WriteBehindHeader(BITMAPINFO* info, const DibFormat& format) {
  BYTE* behind = reinterpret_cast<BYTE*>(info) + HeaderSize;
  if (format.Layout.Indexed()) {
    // The caller must have room for the whole table behind the header: 1024 bytes for 256 entries.
    std::memcpy(behind, format.Table.data(), format.Table.size() * sizeof(RGBQUAD));
    info->bmiHeader.biClrUsed = static_cast<DWORD>(format.Table.size());
  } else if (info->bmiHeader.biCompression == BI_BITFIELDS) {
    const DWORD masks[3] = {format.Layout.RMask, format.Layout.GMask, format.Layout.BMask};
    std::memcpy(behind, masks, sizeof masks);
  }
  // The size of all the bitmap's rows, not just of the scans requested.
  info->bmiHeader.biSizeImage = static_cast<DWORD>(format.RowLength) * format.Rows;
}

// Here rows counts the scans held in the block, which may be fewer than format.Rows. Bottom-up
// with RowLength 12 and 3 rows, Bits points at byte 24 and Pitch is -12, so plane row 2 is at byte
// 0.
PixelPlane DibPlane(BYTE* bits, const DibFormat& format, int rows) {
  PixelPlane plane;
  plane.Width = format.Width;
  plane.Height = rows;
  plane.Layout = format.Layout;
  if (format.TopDown) {
    plane.Bits = bits;
    plane.Pitch = format.RowLength;
  } else {
    // Bottom-up: the block's first row is the lowest of the rows it holds.
    plane.Bits = bits + static_cast<std::ptrdiff_t>(format.RowLength) * (rows > 0 ? rows - 1 : 0);
    plane.Pitch = -static_cast<std::ptrdiff_t>(format.RowLength);
  }
  return plane;
}
