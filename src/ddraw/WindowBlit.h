#pragma once
// The one place where DirectDraw pixels reach a window: a copy into the window's surface, clipped
// to the screen and to the window's client area, shown with a single flush.
#include "DDraw.h"
#include "WindowSurface.h"

// Copies the source pixels that start at `sourceOrigin` to the screen rectangle `dest`. Source and
// window must share one pixel format (DDERR_INVALIDPARAMS otherwise).
HRESULT BlitToWindow(WindowSurface& window, const RECT& dest, const SurfaceView& source,
                     POINT sourceOrigin, const RECT& screen);
