// The "DIBits" frame: the three bitmaps' DIB data copied out, blended as byte arrays and written
// back into the blend bitmap with one call.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "BlendTable.h"
#include "DibCommonArea.h"
#include "Exception.h"
#include "Gdi.h"
#include "LumarisU.h"
#include "TimeGetTime.h"

namespace {

// A header block has room for the header and whatever GetDIBits writes behind it: a colour table
// of 256 entries or three bit-field masks, and then some.
constexpr std::size_t HeaderBlockSize = 1068;

using Block = std::unique_ptr<BYTE[]>;

BITMAPINFO* Info(const Block& header) {
  return reinterpret_cast<BITMAPINFO*>(header.get());
}
BITMAPINFOHEADER& Header(const Block& header) {
  return Info(header)->bmiHeader;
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
  const LONG rows = DibRowCount(Header(header));
  const std::size_t size =
      static_cast<std::size_t>(DibBlockRowLength(Header(header))) * static_cast<std::size_t>(rows);
  // One byte at least, so that an empty picture still gets a block to name.
  Block data = std::make_unique_for_overwrite<BYTE[]>(std::max<std::size_t>(size, 1));
  if (GetDIBits(formCanvas.Handle(), bitmap, 0, static_cast<UINT>(rows), data.get(), Info(header),
                DIB_RGB_COLORS) == 0) {
    throw Exception("Fehler bei GetDIBits");
  }
  return data;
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
      BlendCommonArea(DibRows(Header(header1), data1.get()), DibRows(Header(header2), data2.get()),
                      DibRows(Header(headerBlend), dataBlend.get()));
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
