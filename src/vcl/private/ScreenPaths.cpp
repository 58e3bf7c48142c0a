#include "ScreenPaths.h"

#include "BackingStorePresenter.h"
#include "QtPlatform.h"
#include "WaylandPresenter.h"
#include "XScreenPresenter.h"

void PrepareScreenPaths() {
  XScreenPresenter::PrepareQt();
}

std::unique_ptr<ScreenPresenter> ChooseScreenPresenter(ClientArea& area) {
  std::string whyNot;
  std::unique_ptr<ScreenPresenter> own =
      QtRunsOnX11() ? XScreenPresenter::Open(area, whyNot) : WaylandPresenter::Open(area, whyNot);
  if (own) {
    // Where the path had to do without a part of the server, `whyNot` says which.
    qCInfo(lcScreen, "the picture reaches the screen through %s%s%s", own->Name(),
           whyNot.empty() ? "" : ": ", whyNot.c_str());
    return own;
  }
  auto fallback = std::make_unique<BackingStorePresenter>(area);
  qCInfo(lcScreen, "the picture reaches the screen through %s: %s", fallback->Name(),
         whyNot.c_str());
  return fallback;
}

// The form keeps one size limit on every platform, the tightest of the paths, so that a picture
// opens the same window wherever it is shown.
int TallestClientArea() {
  return XScreenPresenter::TallestWindow;
}
