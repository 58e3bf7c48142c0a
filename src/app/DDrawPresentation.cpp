// The "DDraw" presentation: the blend surface blitted onto the primary surface below the controls,
// and the recovery of lost surfaces on the way.
#include "DDraw.h"
#include "Gdi.h"
#include "LumarisU.h"
#include "MessageSink.h"

void TForm1::PaintDDraw() {
  // After a failed re-initialisation "DDraw" can stay selected with some references empty; the
  // paint then draws nothing rather than touch them.
  if (!PrimarySurface) return;
  if (FAILED(PrimarySurface->IsLost()) && !RestoreSurfaces()) return;
  if (!PrimarySurface || !SurfaceBlend || !Pic1) return;

  RECT source{0, 0, Pic1->Width(), Pic1->Height()};
  RECT dest = source;
  OffsetRect(&dest, 0, PictureTop);
  // The primary surface is the whole screen, so the destination is in screen coordinates. The
  // rectangle goes as its two corner points, copied out and back rather than read through a
  // pointer of another type.
  POINT corners[2] = {{dest.left, dest.top}, {dest.right, dest.bottom}};
  MapWindowPoints(Handle(), nullptr, corners, 2);
  dest = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  DDBLTFX effects{};
  effects.dwSize = sizeof(DDBLTFX);
  // A failing blit changes nothing on the screen; the next paint tries again.
  PrimarySurface->Blt(&dest, SurfaceBlend.Get(), &source, DDBLT_WAIT, &effects);
}

bool TForm1::RestoreSurfaces() {
  SetCaption("Lumaris2: Restore!");
  if (!PrimarySurface) return false;
  const HRESULT result = PrimarySurface->Restore();
  if (result == DDERR_WRONGMODE) {
    // Surfaces of another display mode can't come back; everything is made anew.
    FreeDirectDraw();
    return InitDirectDraw();
  }
  if (FAILED(result)) {
    // The method switches before the box opens, so paints during the box don't retry the restore.
    rSelect->SetItemIndex(MethodEntryIndex(TRenderMethod::Pixel));
    rSelectClick(this);
    ShowMessage("Restore: " + DirectDrawErrorText(result));
    return false;
  }
  return CreateSurfaces();
}
