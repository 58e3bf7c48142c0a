#pragma once
// The fallback path to the screen: the client area repaints the rectangle, Qt copies the pixels
// into its backing store (the area's paint event converts them on the user-interface thread) and
// flushes the store to the window.
#include "ScreenPresenter.h"

class BackingStorePresenter final : public ScreenPresenter {
 public:
  explicit BackingStorePresenter(ClientArea& area) : FArea(area) {}
  const char* Name() const override { return "Qt's backing store"; }
  bool Show(const QRect& rect) override;
  void Finish() override;
  HandedPixels Handed(const QRect& rect) const override;

 private:
  ClientArea& FArea;
};
