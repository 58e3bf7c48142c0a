#pragma once
// The points of a "DDraw" frame at which a measuring tool may read its clock, so that the parts of
// the frame it times add up to the frame. The program sets no hook: each point then costs one
// test of a null pointer.

enum class TDDrawFramePoint { Begun, Locked, Blended, Unlocked, Presented, Labelled };
inline constexpr int DDrawFramePoints = 6;

using TDDrawFrameHook = void (*)(TDDrawFramePoint point);
// Null unless a tool set it; called on the user-interface thread only.
extern TDDrawFrameHook DDrawFrameHook;

inline void MarkDDrawFrame(TDDrawFramePoint point) {
  if (DDrawFrameHook != nullptr) DDrawFrameHook(point);
}
