#pragma once
// How the display's pixel format and a surface's memory look to a DirectDraw caller.
#include "DDrawRecords.h"
#include "PixelFormat.h"

DDPIXELFORMAT DescribePixelFormat(const PixelFormat& format);
// Bytes between the starts of two rows of a plain surface. Deliberately not width times bytes per
// pixel, as display drivers pad rows, so that a caller which ignores lPitch shows at once.
int SurfacePitch(int width, const PixelFormat& format);
