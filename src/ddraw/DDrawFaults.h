#pragma once
// Test hooks of the DirectDraw stand-in: make an operation fail with a chosen code, and count the
// objects that are alive, so every failure row and every release can be checked.
#include <vector>

#include "WinTypes.h"
#include "DDraw.h"

enum class DDrawOperation {
  DirectDrawCreate,
  QueryInterface,
  SetCooperativeLevel,
  CreatePrimarySurface,
  CreateSurface,  // picture surfaces (not the primary)
  CreateClipper,
  SetHWnd,
  SetClipper,
  GetPixelFormat,
  GetSurfaceDesc,
  GetDC,
  ReleaseDC,
  Lock,
  Restore,
  Blt,
};

// The operation fails with `code` from its `skip`+1-th call on, `times` times (times < 0: always).
void FailDDrawOperation(DDrawOperation operation, HRESULT code, int times = 1, int skip = 0);
void ClearDDrawFaults();

struct DDrawObjectCounts {
  int DirectDraw = 0;  // DirectDraw objects alive (any interface)
  int Surfaces = 0;
  int Clippers = 0;
  int Locked = 0;  // surfaces locked now
};
DDrawObjectCounts LiveDDrawObjects();
// Total Release calls that dropped a count below zero or touched a dead object; must stay 0.
int DDrawReleaseErrors();

// Every Blt onto a primary surface, in screen coordinates, for presentation tests.
struct BltRecord {
  RECT Dest;
  RECT Source;
  DWORD Flags;
  HRESULT Result;
};
const std::vector<BltRecord>& PrimaryBlts();
void ClearPrimaryBlts();
