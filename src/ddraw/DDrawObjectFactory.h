#pragma once
// Where the stand-in makes its objects, a seam chosen at link time: the program links
// DDrawObjectFactory.cpp, which makes the plain objects, and the tests link factories of their own
// (tests/hooks) whose objects can fail an operation on request and count what is alive. So the
// program's objects carry no test check. A factory's failure is the creating call's result.
#include "WinTypes.h"

class DirectDrawObject;
class DirectDrawSurface;
class DirectDrawClipper;

HRESULT NewDirectDrawObject(DirectDrawObject** made);
HRESULT NewSurfaceObject(bool primary, int width, int height, DWORD caps, DirectDrawSurface** made);
HRESULT NewClipperObject(DirectDrawClipper** made);
