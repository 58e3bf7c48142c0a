#pragma once
// The Qt application and the screen it runs on, kept apart from the display model: Qt's X11
// interface declares a type named Display, which the display model's class would collide with.
#include <functional>
#include <string>
#include <vector>

// Makes the one Qt application of the process from the process's arguments, so that Qt's own
// options (-platform, -display, -style) work, and gives it the executable's icon; `xDisplay` is
// the X display those arguments name (StartedXDisplay). The caller has checked that a display
// answers, and made the screen paths' set-up, before: Qt connects here. The application is never
// destroyed: Qt's own global objects die after main returns and some of them expect the
// application to outlive them (destroying it from a static destructor or an exit handler crashes
// in the input-device registry). It stays reachable through a global, so the leak checker does
// not count it. It draws with Qt's "Windows" style, the classic desktop's look, unless the user
// picks another with Qt's -style option or QT_STYLE_OVERRIDE.
void StartQtApplication(int argc, char** argv, const std::string& xDisplay);

// Qt's desktop file name (QGuiApplication::setDesktopFileName).
void SetQtDesktopFileName(const std::string& desktopId);

// The X display that the application was started with: Qt's -display option, else DISPLAY; empty
// when neither names one.
const std::string& StartedXDisplay();

// Whether Qt shows the windows on an X server.
bool QtRunsOnX11();
// Returns once the X server has carried out every request that Qt sent so far. The reply is read
// by Qt's reader of the X connection, on its own thread. Does nothing on other platforms.
void WaitForQtsXRequests();

// The -style option among a command line's arguments ("-style NAME", "-style=NAME", also with two
// dashes; the last one counts), as Qt reads it; empty when there is none.
std::vector<std::string> QtStyleArguments(const std::vector<std::string>& commandLine);

struct ScreenDescription {
  bool Present = false;
  int Depth = 0;
  int Width = 0;
  int Height = 0;
};
ScreenDescription PrimaryScreen();

// Calls `changed` with the primary screen as it is after each change of its size (on X, a new
// configuration that RandR announces), and after another screen becomes the primary one.
void WatchPrimaryScreen(std::function<void(const ScreenDescription&)> changed);
