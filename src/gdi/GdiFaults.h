#pragma once
// Test hook: makes a GDI call fail the way the platform's call fails (result 0), so that every
// failure path of the renderers can be reached.
enum class GdiCall { GetDIBitsHeader, GetDIBitsData, SetDIBits, BitBlt };

// The given call fails on its next `times` invocations (a header query and a data read of
// GetDIBits are told apart by a null bits pointer).
void FailGdiCall(GdiCall call, int times = 1);
void ClearGdiFaults();
