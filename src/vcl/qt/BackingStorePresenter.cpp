#include "BackingStorePresenter.h"

#include "ClientArea.h"
#include "QtPlatform.h"

bool BackingStorePresenter::Show(const QRect& rect) {
  FArea.repaint(rect);
  return true;
}

HandedPixels BackingStorePresenter::Handed(const QRect& rect) const {
  return FArea.StorePixels(rect);
}

// Qt sends its pixels in its requests on X; the server has read them once a later request is
// answered.
void BackingStorePresenter::Finish() {
  if (QtRunsOnX11()) WaitForQtsXRequests();
}
