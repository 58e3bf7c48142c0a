// The program's object factories. This file holds them alone, so a test program that defines
// factories of its own never links it.
#include "DDrawObjectFactory.h"

#include "DirectDrawClipper.h"
#include "DirectDrawObject.h"
#include "DirectDrawSurface.h"

HRESULT NewDirectDrawObject(DirectDrawObject** made) {
  *made = MakeDDrawObject<DirectDrawObject>();
  return DD_OK;
}

HRESULT NewSurfaceObject(bool primary, int width, int height, DWORD caps,
                         DirectDrawSurface** made) {
  *made = MakeDDrawObject<DirectDrawSurface>(primary, width, height, caps);
  return DD_OK;
}

HRESULT NewClipperObject(DirectDrawClipper** made) {
  *made = MakeDDrawObject<DirectDrawClipper>();
  return DD_OK;
}
