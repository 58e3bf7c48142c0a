#pragma once
// The records layer (src/records), the bottom of the house: the scalar types, handles, records and
// constants that the ported program and every stand-in speak in (this file, GdiRecords.h,
// DDrawRecords.h, and NeverDestroyed.h for state that outlives every static), headers alone with no
// library behind them. It includes the standard library only. It never includes a header of another
// layer, nor Qt, libjpeg or any header of the platform.
//
// Scalar types, handles and small records that the ported program speaks in. Written here from the
// sizes the program relies on; every stand-in and the program share these declarations.
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = std::uint32_t;
using ULONG = std::uint32_t;
using BOOL = std::int32_t;
using HRESULT = std::int32_t;
using COLORREF = std::uint32_t;

// Handles are opaque values: the stand-ins look them up in tables and never dereference them, so a
// stale or made-up handle fails like the platform's calls do instead of crashing.
struct HBITMAP__;
struct HDC__;
struct HWND__;
using HBITMAP = HBITMAP__*;
using HDC = HDC__*;
using HWND = HWND__*;
using HANDLE = void*;

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

struct POINT {
  LONG x;
  LONG y;
};

static_assert(sizeof(RECT) == 16 && sizeof(POINT) == 8);
