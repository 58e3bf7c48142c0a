// The "DIBits" frame: the three bitmaps' DIB data copied out, blended as byte arrays and written
// back into the blend bitmap with one call.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>

#include "BlendDIB24.h"
#include "BlendTable.h"
#include "Exception.h"
#include "Gdi.h"
#include "LumarisU.h"
#include "TimeGetTime.h"

namespace {

// A header block has room for the header and whatever GetDIBits writes behind it: a colour table
// of 256 entries or three bit-field masks, and then some.
constexpr std::size_t HeaderBlockSize = 1068;
constexpr int PictureTop = 100;

using Block = std::unique_ptr<BYTE[]>;

BITMAPINFO* Info(const Block& header) {
  return reinterpret_cast<BITMAPINFO*>(header.get());
}
BITMAPINFOHEADER& Header(const Block& header) {
  return Info(header)->bmiHeader;
}

// The number of rows in a block, whichever order they come in.
LONG RowCount(const BITMAPINFOHEADER& header) {
  return std::abs(header.biHeight);
}
LONG RowLength(const BITMAPINFOHEADER& header) {
  return std::max<LONG>(0, DibRowLength(header.biWidth, header.biBitCount));
}

// One bitmap's header block (stored in `header` as soon as it exists, so it goes with the frame
// on every way out) and its data block, read through the form canvas's context. With a
// `bitCount`, the data is asked for in that format, so that the read converts it.
Block GetDIBData(TCanvas& formCanvas, HBITMAP bitmap, Block& header, WORD bitCount = 0) {
  header = std::make_unique<BYTE[]>(HeaderBlockSize);
  Header(header).biSize = sizeof(BITMAPINFOHEADER);
  if (GetDIBits(formCanvas.Handle(), bitmap, 0, 0, nullptr, Info(header), DIB_RGB_COLORS) == 0) {
    throw Exception("Fehler bei GetBitmapInfo");
  }
  if (bitCount != 0 && Header(header).biBitCount != bitCount) {
    Header(header).biBitCount = bitCount;
    Header(header).biCompression = BI_RGB;
  }
  const LONG rows = RowCount(Header(header));
  const std::size_t size =
      static_cast<std::size_t>(RowLength(Header(header))) * static_cast<std::size_t>(rows);
  // One byte at least, so that an empty picture still gets a block to name.
  Block data = std::make_unique_for_overwrite<BYTE[]>(std::max<std::size_t>(size, 1));
  if (GetDIBits(formCanvas.Handle(), bitmap, 0, static_cast<UINT>(rows), data.get(), Info(header),
                DIB_RGB_COLORS) == 0) {
    throw Exception("Fehler bei GetDIBits");
  }
  return data;
}

// A block of 24-bit DIB data seen as picture rows: row y of the picture (counted from the top) is
// block row height-1-y for bottom-up data and block row y for top-down data.
struct DibRows {
  BYTE* Data;
  LONG Width;
  LONG Height;
  LONG Length;
  bool BottomUp;

  DibRows(const Block& header, const Block& data)
      : Data(data.get()),
        Width(Header(header).biWidth),
        Height(RowCount(Header(header))),
        Length(RowLength(Header(header))),
        BottomUp(Header(header).biHeight > 0) {}

  BYTE* Row(LONG y) const {
    const LONG blockRow = BottomUp ? Height - 1 - y : y;
    return Data + static_cast<std::size_t>(blockRow) * static_cast<std::size_t>(Length);
  }
  bool SameLayout(const DibRows& other) const {
    return Width == other.Width && Height == other.Height && Length == other.Length &&
           BottomUp == other.BottomUp;
  }
};

// Blends the area that all three blocks cover, aligned at the pictures' top-left corners; the
// rest of the blend data keeps picture 1's copy. Matching blocks go through the kernel in one
// call, others row by row, since their rows lie at different places.
void BlendCommonArea(const DibRows& pic1, const DibRows& pic2, const DibRows& blend) {
  if (pic1.SameLayout(pic2) && pic1.SameLayout(blend)) {
    BlendDIB24(pic1.Width, pic1.Height, pic1.Data, pic2.Data, blend.Data);
    return;
  }
  const LONG width = std::min({pic1.Width, pic2.Width, blend.Width});
  const LONG height = std::min({pic1.Height, pic2.Height, blend.Height});
  for (LONG y = 0; y < height; ++y) {
    BlendDIB24(width, 1, pic1.Row(y), pic2.Row(y), blend.Row(y));
  }
}

}  // namespace

void TForm1::RenderDIBits() {
  const DWORD start = timeGetTime();
  Block header1, header2, headerBlend;
  Block data1 = GetDIBData(Canvas(), Pic1->Handle(), header1);
  // Picture 2 and the blend data are asked for in picture 1's format when it is the one that is
  // blended, so the kernel always sees three blocks of one pixel size.
  const WORD bitCount = Header(header1).biBitCount;
  const WORD asked = bitCount == 24 ? bitCount : 0;
  Block data2 = GetDIBData(Canvas(), Pic2->Handle(), header2, asked);
  Block dataBlend = GetDIBData(Canvas(), PicBlend->Handle(), headerBlend, asked);

  switch (bitCount) {
    case 24:
      BuildBlendTable(FadeLevel);
      BlendCommonArea(DibRows(header1, data1), DibRows(header2, data2),
                      DibRows(headerBlend, dataBlend));
      break;
    case 8:
      // 8-bit pictures can't be blended byte by byte: the method leaves the list, and this frame
      // writes the blend bitmap back unchanged.
      RemoveMethodEntry(MethodEntryIndex(TRenderMethod::DIBits));
      break;
    default:
      throw Exception("Mit DDBs geht's auch nicht schneller, deswegen fehlt die Implementation.");
  }

  if (SetDIBits(Canvas().Handle(), PicBlend->Handle(), 0, static_cast<UINT>(PicBlend->Height()),
                dataBlend.get(), Info(headerBlend), DIB_RGB_COLORS) == 0) {
    throw Exception("Fehler bei SetDIBits");
  }
  Canvas().Draw(0, PictureTop, *PicBlend);

  header1.reset();
  header2.reset();
  headerBlend.reset();
  data1.reset();
  data2.reset();
  dataBlend.reset();
  lFrameTime->SetCaption(std::to_string(static_cast<DWORD>(timeGetTime() - start)));
}
