#pragma once
// Test hooks of the DirectDraw stand-in: make an operation fail with a chosen code, and count the
// objects that are alive, so every failure row and every release can be checked. A test program
// that links these hooks makes its DirectDraw objects through the factories of
// HookedDDrawObjects.cpp, whose objects ask here before each operation; the program's objects
// know nothing of this. The first half is what tests call; the second half is what the hooked
// objects report here.
#include <vector>

#include "DDraw.h"
#include "WinTypes.h"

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
// Also starts the count of DDrawReleaseErrors afresh, so each test checks its own releases.
void ClearDDrawFaults();

struct DDrawObjectCounts {
  int DirectDraw = 0;  // DirectDraw objects alive (any interface)
  int Surfaces = 0;
  int Clippers = 0;
  int Locked = 0;  // surfaces locked now
};
DDrawObjectCounts LiveDDrawObjects();
// Release (or AddRef) calls on an object whose count had already reached zero; must stay 0. The
// objects keep a small shell for the whole run, so such a call is counted, not a crash.
int DDrawReleaseErrors();

// The Blts onto a primary surface, in screen coordinates, for presentation tests: recorded only
// while a test has switched recording on.
struct BltRecord {
  RECT Dest;
  RECT Source;
  DWORD Flags;
  HRESULT Result;
  bool HasEffects = false;     // an effects record was passed
  DWORD EffectsSize = 0;       // its dwSize
  bool EffectsZeroed = false;  // every byte after dwSize was zero
};
void SetPrimaryBltRecording(bool on);
const std::vector<BltRecord>& PrimaryBlts();
void ClearPrimaryBlts();

// What the hooked objects report: injected faults, live objects and locks, bad releases and the
// blits onto primary surfaces.

enum class DDrawObjectKind { DirectDraw, Surface, Clipper };

// DD_OK, or the code an injected fault makes this call of the operation fail with.
HRESULT InjectedFault(DDrawOperation operation);
void CountLiveObject(DDrawObjectKind kind, int delta);
void CountLockedSurface(int delta);
void CountReleaseError();
// The record is completed with what the presentation tests look at of the effects record.
void RecordPrimaryBlt(BltRecord record, const DDBLTFX* effects);
