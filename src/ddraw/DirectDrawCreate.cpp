/*
 * Clears the caller's pointer, if given, and fails with DDERR_GENERIC.
 */
#include "DDraw.h"

HRESULT DirectDrawCreate(GUID*, IDirectDraw** directDraw, IUnknown*) {
  if (directDraw != nullptr) *directDraw = nullptr;
  return DDERR_GENERIC;
}
