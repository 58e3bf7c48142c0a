#include "QtPlatform.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QIcon>
#include <QLibraryInfo>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "ClassicStyle.h"

namespace {

// QApplication keeps references to these for its whole life, which outlasts main.
int QtArgc = 0;
std::vector<char*> QtArgv;

QApplication* QtApplication = nullptr;
std::string XDisplay;

bool StyleChosen(int argc, char** argv) {
  const char* override = std::getenv("QT_STYLE_OVERRIDE");
  if (override != nullptr && *override != '\0') return true;
  return !QtStyleArguments(std::vector<std::string>(argv, argv + argc)).empty();
}

// The program's icon, as the executable carries it: every picture under the resource folder
// MAINICON (the name the component library gives an executable's own icon), one per size.
QIcon MainIcon() {
  QIcon icon;
  QDirIterator pictures(QStringLiteral(":/MAINICON"), QDir::Files, QDirIterator::Subdirectories);
  while (pictures.hasNext()) icon.addFile(pictures.next());
  return icon;
}

QtMessageHandler QtsOwnHandler = nullptr;
std::mutex WaylandBrokeLock;
bool WaylandBrokeSaid = false;

void PassOn(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (QtsOwnHandler != nullptr) {
    QtsOwnHandler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

// Qt says that the Wayland connection broke on each thread that finds it gone, and any of them may
// end the process right after: the first one says it, and the others wait until it is said, so
// that the line is never lost to an exit on another thread.
void FilterQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("The Wayland connection broke"))) {
    const std::lock_guard<std::mutex> lock(WaylandBrokeLock);
    if (WaylandBrokeSaid) return;
    WaylandBrokeSaid = true;
    PassOn(type, context, message);
    return;
  }
  PassOn(type, context, message);
}

}  // namespace

void InstallQtMessageFilter() {
  static const bool installed = [] {
    QtsOwnHandler = qInstallMessageHandler(FilterQtMessage);
    return true;
  }();
  static_cast<void>(installed);
}

std::vector<std::string> QtStyleArguments(const std::vector<std::string>& commandLine) {
  std::vector<std::string> style;
  for (std::size_t i = 1; i < commandLine.size(); ++i) {
    const std::string& arg = commandLine[i];
    const std::string name = arg.rfind("--", 0) == 0 ? arg.substr(1) : arg;
    if (name == "-style" && i + 1 < commandLine.size()) {
      style = {"-style", commandLine[++i]};
    } else if (name.rfind("-style=", 0) == 0) {
      style = {name};
    }
  }
  return style;
}

void StartQtApplication(int argc, char** argv, const std::string& xDisplay) {
  if (QtApplication != nullptr) return;
  const bool styleChosen = StyleChosen(argc, argv);
  QtArgv.assign(argv, argv + argc);
  QtArgv.push_back(nullptr);
  QtArgc = argc;
  XDisplay = xDisplay;
  InstallQtMessageFilter();
  QtApplication = new QApplication(QtArgc, QtArgv.data());
  const QIcon icon = MainIcon();
  if (!icon.isNull()) QApplication::setWindowIcon(icon);
  // The classic desktop look of the program's time, unless the user picks another style; the
  // application owns the style.
  if (!styleChosen) QApplication::setStyle(new ClassicStyle);
}

void SetQtDesktopFileName(const std::string& desktopId) {
  QGuiApplication::setDesktopFileName(QString::fromStdString(desktopId));
}

const std::string& StartedXDisplay() {
  return XDisplay;
}

bool QtPlatformPluginInstalled(const std::string& prefix) {
  QStringList folders{QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms")};
  for (const QString& path :
       qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts))
    folders.push_back(path + QStringLiteral("/platforms"));
  const QString platformPath = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
  if (!platformPath.isEmpty()) folders.push_back(platformPath);
  const QStringList pattern{QString::fromStdString(prefix) + QStringLiteral("*.so")};
  for (const QString& folder : folders) {
    if (!QDir(folder).entryList(pattern, QDir::Files).isEmpty()) return true;
  }
  return false;
}

bool QtRunsOnX11() {
  return QGuiApplication::platformName() == QLatin1String("xcb");
}

void WaitForQtsXRequests() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return;
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

ScreenDescription PrimaryScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  return {true, screen->depth(), screen->size().width(), screen->size().height()};
}

void WatchPrimaryScreen(std::function<void(const ScreenDescription&)> changed) {
  const auto report = [changed] { changed(PrimaryScreen()); };
  const auto watch = [report](QScreen* screen) {
    if (screen != nullptr) QObject::connect(screen, &QScreen::geometryChanged, qApp, report);
  };
  watch(QGuiApplication::primaryScreen());
  QObject::connect(qApp, &QGuiApplication::primaryScreenChanged, qApp,
                   [watch, report](QScreen* screen) {
                     watch(screen);
                     report();
                   });
}
