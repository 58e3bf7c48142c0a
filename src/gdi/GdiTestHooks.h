#pragma once
// Test hooks of the GDI stand-in: make a GDI call fail the way the platform's call fails (result
// 0), so that every failure path of the renderers can be reached.
enum class GdiCall { GetDIBitsHeader, GetDIBitsData, SetDIBits, BitBlt };

// The given call fails on its next `times` invocations (a header query and a data read of
// GetDIBits are told apart by a null bits pointer).
void FailGdiCall(GdiCall call, int times = 1);
void ClearGdiFaults();

// What the GDI calls ask: true (and one pending failure used up) when the call is to fail now.
bool ConsumeGdiFault(GdiCall call);
