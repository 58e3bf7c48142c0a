/*
 * Shifts a rectangle in place, returning 0 for a null pointer.
 */
#include "Gdi.h"

BOOL OffsetRect(RECT* rect, int dx, int dy) {
  if (!rect) return 0;
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
  return 1;
}
