#include "QtPlatform.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DisplayProbe.h"

namespace {

// QApplication keeps references to these for its whole life, which outlasts main.
int QtArgc = 0;
std::vector<char*> QtArgv;

QApplication* QtApplication = nullptr;

// The program's icon, as the executable carries it: every picture under the resource folder
// MAINICON (the name the component library gives an executable's own icon), one per size.
QIcon MainIcon() {
  QIcon icon;
  QDirIterator pictures(QStringLiteral(":/MAINICON"), QDir::Files, QDirIterator::Subdirectories);
  while (pictures.hasNext()) icon.addFile(pictures.next());
  return icon;
}

}  // namespace

void StartQtApplication(int argc, char** argv) {
  if (QtApplication != nullptr) return;
  const std::string missing = MissingDisplayMessage(argc, argv);
  if (!missing.empty()) {
    std::fprintf(stderr, "%s\n", missing.c_str());
    std::exit(1);
  }
  QtArgv.assign(argv, argv + argc);
  QtArgv.push_back(nullptr);
  QtArgc = argc;
  QtApplication = new QApplication(QtArgc, QtArgv.data());
  const QIcon icon = MainIcon();
  if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

ScreenDescription PrimaryScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  return {true, screen->depth(), screen->size().width(), screen->size().height()};
}
