#include "QtPlatform.h"

#include <QApplication>
#include <QScreen>
#include <cstdlib>

namespace {

// QApplication keeps references to these for its whole life.
int QtArgc = 1;
char QtProgramName[] = "lumaris";
char* QtArgv[] = {QtProgramName, nullptr};

QApplication* QtApplication = nullptr;

}  // namespace

void StartQtApplication() {
  if (QtApplication != nullptr) return;
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
      std::getenv("QT_QPA_PLATFORM") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
  QtApplication = new QApplication(QtArgc, QtArgv);
}

ScreenDescription PrimaryScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  return {true, screen->depth(), screen->size().width(), screen->size().height()};
}
