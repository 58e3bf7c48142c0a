#pragma once
// A rectangle of one surface's pixels into another surface of any format, through the row routines
// of the blits; for the component library, which hands Qt its window's pixels in the format of
// Qt's own backing store, so that Qt only copies them.
#include "PixelFormat.h"

// Copies `columns` x `rows` pixels from (sourceX, sourceY) of `source` to (destX, destY) of `dest`,
// converting between their formats. False, with nothing written, when either format has no
// layout or the rectangle leaves either surface.
bool CopySurfaceRect(const SurfaceView& source, int sourceX, int sourceY, const SurfaceView& dest,
                     int destX, int destY, int columns, int rows);

// The same into a 32-bit surface whose fourth byte is read as alpha (a compositor's window
// buffer): every pixel written gets 0xFF there, so the window shows opaque what the display, which
// has no alpha, would show. Other destinations are copied as CopySurfaceRect copies them.
bool CopySurfaceRectOpaque(const SurfaceView& source, int sourceX, int sourceY,
                           const SurfaceView& dest, int destX, int destY, int columns, int rows);

// The opaque copy, each source pixel made a `scale` x `scale` block of the 32-bit destination
// (a compositor's buffer at a scaled output): the rectangle lands at (destX * scale,
// destY * scale), `columns * scale` pixels wide. A scale of 1 is CopySurfaceRectOpaque. False,
// with nothing written, when the destination is not 32-bit, either format has no layout, or the
// rectangle leaves either surface.
bool CopySurfaceRectOpaqueScaled(const SurfaceView& source, int sourceX, int sourceY,
                                 const SurfaceView& dest, int destX, int destY, int columns,
                                 int rows, int scale);
