#pragma once
// The DirectDraw records the program fills in and reads back. Plain records without functions: the
// blend kernels read them as well as the DirectDraw stand-in, so they live apart from both.
#include <cstddef>

#include "WinTypes.h"

struct DDCOLORKEY {
  DWORD dwColorSpaceLowValue;
  DWORD dwColorSpaceHighValue;
};

struct DDPIXELFORMAT {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwFourCC;
  DWORD dwRGBBitCount;
  DWORD dwRBitMask;
  DWORD dwGBitMask;
  DWORD dwBBitMask;
  DWORD dwRGBAlphaBitMask;
};

struct DDSCAPS {
  DWORD dwCaps;
};

// 108 bytes where pointers had 4 bytes; the surface pointer has 8 here, so the record grows by its
// alignment, and dwSize is whatever the record measures on this machine.
struct DDSURFACEDESC {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwHeight;
  DWORD dwWidth;
  LONG lPitch;
  DWORD dwBackBufferCount;
  DWORD dwMipMapCount;
  DWORD dwAlphaBitDepth;
  DWORD dwReserved;
  void* lpSurface;
  DDCOLORKEY ddckCKDestOverlay;
  DDCOLORKEY ddckCKDestBlt;
  DDCOLORKEY ddckCKSrcOverlay;
  DDCOLORKEY ddckCKSrcBlt;
  DDPIXELFORMAT ddpfPixelFormat;
  DDSCAPS ddsCaps;
};

// Only its size matters to the program; it is passed zeroed.
struct DDBLTFX {
  DWORD dwSize;
  BYTE Reserved[96];
};

static_assert(sizeof(DDPIXELFORMAT) == 32);
static_assert(sizeof(DDBLTFX) == 100);
static_assert(offsetof(DDSURFACEDESC, lpSurface) == 40 && sizeof(void*) == 8);
static_assert(sizeof(DDSURFACEDESC) == 120);

inline constexpr DWORD DDSD_CAPS = 0x1;
inline constexpr DWORD DDSD_HEIGHT = 0x2;
inline constexpr DWORD DDSD_WIDTH = 0x4;
inline constexpr DWORD DDSD_PITCH = 0x8;
inline constexpr DWORD DDSD_PIXELFORMAT = 0x1000;
inline constexpr DWORD DDSD_LPSURFACE = 0x800;

inline constexpr DWORD DDSCAPS_OFFSCREENPLAIN = 0x40;
inline constexpr DWORD DDSCAPS_PRIMARYSURFACE = 0x200;
inline constexpr DWORD DDSCAPS_SYSTEMMEMORY = 0x800;

inline constexpr DWORD DDPF_PALETTEINDEXED8 = 0x20;
inline constexpr DWORD DDPF_RGB = 0x40;

inline constexpr DWORD DDSCL_NORMAL = 0x8;
inline constexpr DWORD DDBLT_WAIT = 0x01000000;
inline constexpr DWORD DDLOCK_WAIT = 0x1;
