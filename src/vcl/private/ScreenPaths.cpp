#include "ScreenPaths.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <iterator>

#include "BackingStorePresenter.h"
#include "QtPlatform.h"
#include "WaylandPresenter.h"
#include "XScreenPresenter.h"

namespace {

bool QtRunsOnWayland() {
  return QGuiApplication::platformName() == QLatin1String("wayland");
}
bool EveryPlatform() {
  return true;
}

std::string QtsPlatform() {
  return "Qt runs on its " + QGuiApplication::platformName().toStdString() + " platform";
}

std::unique_ptr<ScreenPresenter> OpenBackingStore(ClientArea& area, std::string&) {
  return std::make_unique<BackingStorePresenter>(area);
}

// In the order of the normal choice: the program's own paths, the fastest first, then Qt's
// backing store, which every platform has. A path of another platform is passed over without a
// word; the reason of the first one of Qt's platform that did not open is the one the log gives.
const ScreenPath Paths[] = {
    {"x11-shm", QtRunsOnX11, XScreenPresenter::OpenSharedMemory, XScreenPresenter::TallestWindow},
    {"x11-put-image", QtRunsOnX11, XScreenPresenter::OpenImageRequests,
     XScreenPresenter::TallestWindow},
    {"wayland", QtRunsOnWayland, WaylandPresenter::Open, QWIDGETSIZE_MAX},
    {"backing-store", EveryPlatform, OpenBackingStore, QWIDGETSIZE_MAX},
};

void SayChosen(const ScreenPresenter& chosen, const std::string& why) {
  qCInfo(lcScreen, "the picture reaches the screen through %s%s%s", chosen.Name(),
         why.empty() ? "" : ": ", why.c_str());
}

// The path the user named in LUMARIS_SCREEN_PATH, when there is one and it opens; otherwise one
// warning, and the normal choice follows.
std::unique_ptr<ScreenPresenter> OpenForced(ClientArea& area, const QByteArray& name) {
  const ScreenPath* path = FindScreenPath(name.toStdString());
  if (path == nullptr) {
    qCWarning(lcScreen,
              "LUMARIS_SCREEN_PATH names no screen path: \"%s\" (the paths are x11-shm, "
              "x11-put-image, wayland and backing-store); the normal choice follows",
              name.constData());
    return nullptr;
  }
  std::string whyNot;
  std::unique_ptr<ScreenPresenter> forced = path->Runs() ? path->Open(area, whyNot) : nullptr;
  if (!forced) {
    if (whyNot.empty()) whyNot = QtsPlatform();
    qCWarning(lcScreen, "LUMARIS_SCREEN_PATH=%s cannot run: %s; the normal choice follows",
              path->Name, whyNot.c_str());
    return nullptr;
  }
  SayChosen(*forced, "forced by LUMARIS_SCREEN_PATH");
  return forced;
}

}  // namespace

void PrepareScreenPaths() {
  XScreenPresenter::PrepareQt();
}

const ScreenPath* FindScreenPath(const std::string& name) {
  const auto found = std::find_if(std::begin(Paths), std::end(Paths),
                                  [&](const ScreenPath& path) { return name == path.Name; });
  return found == std::end(Paths) ? nullptr : found;
}

std::unique_ptr<ScreenPresenter> ChooseScreenPresenter(ClientArea& area) {
  const QByteArray forcedName = qgetenv("LUMARIS_SCREEN_PATH");
  if (!forcedName.isEmpty()) {
    if (auto forced = OpenForced(area, forcedName)) return forced;
  }
  std::string firstWhyNot;
  for (const ScreenPath& path : Paths) {
    if (!path.Runs()) continue;
    std::string whyNot;
    if (auto chosen = path.Open(area, whyNot)) {
      // Where the path had to do without a part of the server, the reason says which; Qt's
      // store on a platform without a path of the program's own says the platform.
      const bool storeAlone = firstWhyNot.empty() && path.Open == OpenBackingStore;
      SayChosen(*chosen, storeAlone ? QtsPlatform() : firstWhyNot);
      return chosen;
    }
    if (firstWhyNot.empty()) firstWhyNot = whyNot;
  }
  // Not reached: Qt's backing store, the last entry, opens on every platform.
  return std::make_unique<BackingStorePresenter>(area);
}

// The form keeps one size limit on every platform, the tightest of the paths, so that a picture
// opens the same window wherever it is shown.
int TallestClientArea() {
  int tallest = QWIDGETSIZE_MAX;
  for (const ScreenPath& path : Paths) tallest = std::min(tallest, path.TallestClientArea);
  return tallest;
}
