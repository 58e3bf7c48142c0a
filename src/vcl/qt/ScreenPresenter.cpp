#include "ScreenPresenter.h"

#include "BackingStorePresenter.h"

// Quiet unless asked for (QT_LOGGING_RULES="lumaris.screen.info=true"): a path that breaks while
// the program runs is a warning, shown always.
Q_LOGGING_CATEGORY(lcScreen, "lumaris.screen", QtWarningMsg)

HandedPixels ScreenPresenter::Handed(const QRect&) const {
  HandedPixels none;
  none.Unread = std::string(Name()) + " keeps no buffer of the window to read";
  return none;
}

std::unique_ptr<ScreenPresenter> FallBackFrom(const ScreenPresenter& failed, ClientArea& area) {
  auto fallback = std::make_unique<BackingStorePresenter>(area);
  qCWarning(lcScreen, "the picture reaches the screen through %s from now on: %s broke: %s",
            fallback->Name(), failed.Name(), failed.Failure().c_str());
  return fallback;
}
