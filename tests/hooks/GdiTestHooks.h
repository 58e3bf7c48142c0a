#pragma once
// Test hooks of the GDI stand-in: make a GDI call fail the way the platform's call fails (result
// 0), so that every failure path of the renderers can be reached. A test program that links these
// hooks gets GetDIBits, SetDIBits and BitBlt from here, each asking for a pending failure before
// it does the work; the program links the plain entry points and knows nothing of this.
enum class GdiCall { GetDIBitsHeader, GetDIBitsData, SetDIBits, BitBlt };

// The given call fails on its next `times` invocations (a header query and a data read of
// GetDIBits are told apart by a null bits pointer).
void FailGdiCall(GdiCall call, int times = 1);
void ClearGdiFaults();
