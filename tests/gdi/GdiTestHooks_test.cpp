/*
 * Drives the fault hooks through four lambdas, one for each GDI call that can be made to fail. A
 * fault is requested, the call is repeated until the requested failures are used up, and the next
 * call must succeed. The pending failures are shared state that outlives a test, so each request
 * here is used up or cleared.
 */
#include "GdiTestHooks.h"

#include <gtest/gtest.h>

#include <vector>

#include "GdiTestSupport.h"

namespace {

TEST(GdiFaults, EachCallFailsAsOftenAsAsked) {
  OwnedBitmap bitmap(4, 2, 24);
  OwnedBitmap other(4, 2, 24);
  OwnedDc dc(CreateCompatibleDC(nullptr));
  std::vector<BYTE> info(1068);
  auto* header = reinterpret_cast<BITMAPINFO*>(info.data());
  header->bmiHeader.biSize = 40;
  // Two rows of 4 pixels at 3 bytes each: 12 bytes a row, already a multiple of 4.
  std::vector<BYTE> data(24);
  auto query = [&] {
    return GetDIBits(dc.Get(), bitmap.Get(), 0, 0, nullptr, header, DIB_RGB_COLORS);
  };
  auto read = [&] {
    return GetDIBits(dc.Get(), bitmap.Get(), 0, 2, data.data(), header, DIB_RGB_COLORS);
  };
  auto write = [&] {
    return SetDIBits(dc.Get(), bitmap.Get(), 0, 2, data.data(), header, DIB_RGB_COLORS);
  };
  auto blit = [&] {
    MemoryDc from(bitmap.Get());
    MemoryDc to(other.Get());
    return BitBlt(to.Get(), 0, 0, 4, 2, from.Get(), 0, 0, SRCCOPY);
  };
  // Besides proving the setup works, this query fills in the header that the reads and writes
  // below pass back.
  ASSERT_NE(query(), 0);

  FailGdiCall(GdiCall::GetDIBitsHeader, 2);
  EXPECT_NE(read(), 0) << "a data read is not a header query";
  EXPECT_EQ(query(), 0);
  EXPECT_EQ(query(), 0);
  EXPECT_NE(query(), 0) << "only two failures were asked for";

  FailGdiCall(GdiCall::GetDIBitsData);
  EXPECT_NE(query(), 0);
  EXPECT_EQ(read(), 0);
  EXPECT_NE(read(), 0);

  FailGdiCall(GdiCall::SetDIBits);
  EXPECT_EQ(write(), 0);
  EXPECT_NE(write(), 0);

  FailGdiCall(GdiCall::BitBlt);
  EXPECT_EQ(blit(), 0);
  EXPECT_NE(blit(), 0);

  FailGdiCall(GdiCall::BitBlt, 5);
  ClearGdiFaults();
  EXPECT_NE(blit(), 0) << "cleared faults";
}

}  // namespace
