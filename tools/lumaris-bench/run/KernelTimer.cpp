/*
 * Measures the blend kernel of one render method apart from the frame around it. The constructor
 * looks the method up and prepares its buffers once; Usable() turns true only when that succeeds,
 * and the timing calls rely on it, since they check nothing themselves. Both public timing calls
 * go through one dispatcher, which runs either the table build plus the table's kernel, or the
 * reference kernel. The results land in a scratch buffer of the timer, except for "DDraw", which
 * writes to the form's own blend surface.
 */
#include "KernelTimer.h"

#include <algorithm>
#include <chrono>

#include "BlendDIB24.h"
#include "BlendSurface16.h"
#include "BlendSurface24.h"
#include "BlendTable.h"
#include "Gdi.h"
#include "LumarisU.h"
#include "ReferenceKernels.h"

namespace {

using Clock = std::chrono::steady_clock;

double MicrosSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The DIB data of one bitmap, fetched as the DIB renderer fetches it (header query, then all rows).
bool FetchDib(HDC dc, HBITMAP bitmap, BITMAPINFOHEADER* header, std::vector<std::uint8_t>* data) {
  // Larger than the header, because a colour table can follow it: 40 bytes and 256 entries of 4
  // make 1064, which fits.
  std::vector<std::uint8_t> block(1068, 0);
  auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
  info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  if (GetDIBits(dc, bitmap, 0, 0, nullptr, info, DIB_RGB_COLORS) == 0) return false;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biWidth <= 0 || h.biHeight == 0) return false;
  // A negative height marks rows stored top-down, so -480 means 480 rows.
  const LONG rows = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  // The cast comes before the multiplication, so the block's size is formed in size_t and not in a
  // narrower type.
  data->assign(static_cast<std::size_t>(DibRowLength(h.biWidth, h.biBitCount)) * rows, 0);
  if (GetDIBits(dc, bitmap, 0, rows, data->data(), info, DIB_RGB_COLORS) == 0) return false;
  *header = h;
  return true;
}

}  // namespace

KernelTimer::KernelTimer(TForm1& form, const std::string& method) : Form(form) {
  // An unknown name leaves Method at None, so nothing is prepared and Usable() stays false.
  if (const TRenderMethodEntry* entry = RenderMethodNamed(method)) Method = entry->Method;
  if (!Form.Pic1 || !Form.Pic2 || Form.Pic1->Empty() || Form.Pic2->Empty()) return;
  switch (Method) {
    case TRenderMethod::Pixel:
      PreparePixel();
      break;
    case TRenderMethod::DIBits:
      PrepareDIBits();
      break;
    case TRenderMethod::DDraw:
      PrepareDDraw();
      break;
    case TRenderMethod::None:
      break;
  }
}

std::size_t KernelTimer::BytesPerPixel() const {
  if (Method != TRenderMethod::DDraw) return 3;
  // Rounded up to whole bytes: 15 bits give 22 / 8 = 2, and 24 give 31 / 8 = 3. A description
  // without a bit count is taken as 4 bytes.
  const DWORD bits = Form.DescBlend.ddpfPixelFormat.dwRGBBitCount;
  return bits == 0 ? 4 : (bits + 7) / 8;
}

double KernelTimer::Time(int level) {
  return TimeKernel(level, false);
}

double KernelTimer::TimeReference(int level) {
  return TimeKernel(level, true);
}

double KernelTimer::TimeKernel(int level, bool reference) {
  switch (Method) {
    case TRenderMethod::Pixel:
      return TimePixel(level, reference);
    case TRenderMethod::DIBits:
      return TimeDIBits(level, reference);
    // None would land here too, which is why callers ask Usable() first.
    default:
      return TimeDDraw(level, reference);
  }
}

void KernelTimer::PreparePixel() {
  BitmapView view1, view2;
  if (!GetBitmapView(Form.Pic1->Handle(), &view1) || !GetBitmapView(Form.Pic2->Handle(), &view2))
    return;
  // TimePixel steps through three bytes per pixel, so no other depth can be walked.
  if (view1.BitCount != 24 || view2.BitCount != 24) return;
  Width = std::min(view1.Width, view2.Width);
  Height = std::min(view1.Height, view2.Height);
  // Pointers, not copies: the memory behind both views has to stay in place for as long as the
  // timer is used.
  Bits1 = view1.Bits;
  Bits2 = view2.Bits;
  Pitch1 = view1.Pitch;
  Pitch2 = view2.Pitch;
  // Rows without padding, Width * 3 bytes each, which is the step TimePixel takes through the
  // output.
  DataBlend.assign(static_cast<std::size_t>(Width) * 3 * Height, 0);
  UsableValue = true;
}

// The channel rule over every byte of the common area, as the pixel renderer applies it through
// its GDI calls: this is the share of its frame that is blending rather than calling.
double KernelTimer::TimePixel(int level, bool reference) {
  const auto start = Clock::now();
  // BlendChannel is given no level and depends on this table, so the build comes first and counts
  // as part of the time. The reference kernel takes the level itself.
  if (!reference) BuildBlendTable(level);
  std::uint8_t* out = DataBlend.data();
  for (int y = 0; y < Height; ++y, out += Width * 3) {
    // Computed in ptrdiff_t, so a negative pitch steps backwards and a large picture does not
    // overflow an int.
    const std::uint8_t* row1 = Bits1 + static_cast<std::ptrdiff_t>(y) * Pitch1;
    const std::uint8_t* row2 = Bits2 + static_cast<std::ptrdiff_t>(y) * Pitch2;
    if (reference) {
      ReferenceBlendBytes(row1, row2, out, Width * 3, level);
      continue;
    }
    for (int x = 0; x < Width * 3; ++x)
      out[x] = static_cast<std::uint8_t>(BlendChannel(row1[x], row2[x]));
  }
  return MicrosSince(start);
}

void KernelTimer::PrepareDIBits() {
  // The blend bitmap is fetched as well, which gives DataBlend the size of a frame's output; timed
  // passes then overwrite this copy and not the bitmap.
  HDC dc = Form.Canvas().Handle();
  BITMAPINFOHEADER header1{}, header2{}, headerBlend{};
  if (!FetchDib(dc, Form.Pic1->Handle(), &header1, &Data1) ||
      !FetchDib(dc, Form.Pic2->Handle(), &header2, &Data2) ||
      !FetchDib(dc, Form.PicBlend->Handle(), &headerBlend, &DataBlend))
    return;
  // The kernel walks picture 1's rows through all three blocks; only same-sized 24-bit data
  // gives it the work of a frame.
  const bool same = header1.biWidth == header2.biWidth && header1.biHeight == header2.biHeight &&
                    header1.biWidth == headerBlend.biWidth &&
                    header1.biHeight == headerBlend.biHeight;
  // The heights were compared with their signs, so 480 and -480 do not count as the same size:
  // their rows run in opposite directions.
  if (!same || header1.biBitCount != 24 || header2.biBitCount != 24) return;
  Width = header1.biWidth;
  Height = header1.biHeight < 0 ? -header1.biHeight : header1.biHeight;
  UsableValue = true;
}

double KernelTimer::TimeDIBits(int level, bool reference) {
  const auto start = Clock::now();
  if (reference) {
    ReferenceBlendDIB24(Width, Height, Data1.data(), Data2.data(), DataBlend.data(), level);
  } else {
    BuildBlendTable(level);
    BlendDIB24(Width, Height, Data1.data(), Data2.data(), DataBlend.data());
  }
  return MicrosSince(start);
}

void KernelTimer::PrepareDDraw() {
  // Only the surfaces' presence is settled here; each timed pass locks and unlocks them itself.
  UsableValue = Form.Surface1 && Form.Surface2 && Form.SurfaceBlend;
}

// Locks the three surfaces through the form's fields (not timed), then times the table and the
// kernel on the rectangle both pictures cover, as the frame blends it.
double KernelTimer::TimeDDraw(int level, bool reference) {
  // Copies, because the sizes are cut down below and the form's own descriptions must keep theirs.
  DDSURFACEDESC desc1 = Form.Desc1, desc2 = Form.Desc2, descBlend = Form.DescBlend;
  // Pictures of 800x600 and 640x480 on an 800x600 blend surface are timed over 640x480.
  const DWORD width = std::min({desc1.dwWidth, desc2.dwWidth, descBlend.dwWidth});
  const DWORD height = std::min({desc1.dwHeight, desc2.dwHeight, descBlend.dwHeight});
  for (DDSURFACEDESC* desc : {&desc1, &desc2, &descBlend}) {
    desc->dwWidth = width;
    desc->dwHeight = height;
  }
  const DWORD bits = descBlend.ddpfPixelFormat.dwRGBBitCount;
  void* memory1 = GetSafeDDBits(Form.Surface1.Get(), Form.Desc1);
  void* memory2 = GetSafeDDBits(Form.Surface2.Get(), Form.Desc2);
  void* memoryBlend = GetSafeDDBits(Form.SurfaceBlend.Get(), Form.DescBlend);
  // Both depths keep a pixel in two bytes and share one kernel; the other depths go to the
  // Surface24 kernel.
  const bool packed = bits == 15 || bits == 16;
  const auto start = Clock::now();
  if (reference && packed) {
    ReferenceBlendSurface16(memory1, memory2, memoryBlend, desc1, desc2, descBlend, level);
  } else if (reference) {
    ReferenceBlendSurface24(memory1, memory2, memoryBlend, desc1, desc2, descBlend, level);
  } else {
    BuildBlendTable(level);
    if (packed) {
      BlendSurface16(memory1, memory2, memoryBlend, desc1, desc2, descBlend);
    } else {
      BlendSurface24(memory1, memory2, memoryBlend, desc1, desc2, descBlend);
    }
  }
  // Read before the unlocking, so that its cost stays out of the figure.
  const double micros = MicrosSince(start);
  SafeUnlockDDBits(Form.Surface1.Get());
  SafeUnlockDDBits(Form.Surface2.Get());
  SafeUnlockDDBits(Form.SurfaceBlend.Get());
  return micros;
}
