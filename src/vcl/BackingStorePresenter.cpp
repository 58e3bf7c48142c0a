/*
 * Shows a rectangle by having Qt repaint the client area immediately.
 */
#include "BackingStorePresenter.h"

#include "ClientArea.h"

bool BackingStorePresenter::Show(const QRect& rect) {
  Area.repaint(rect);
  return true;
}
