#pragma once
// Whether the window system the program would open its window on answers, checked before Qt
// starts: Qt's own answer to a missing display is a page of plugin advice and an abort.
#include <string>

// The arguments are the process's own. Empty when Qt can start: a platform is asked for (the
// QT_QPA_PLATFORM variable or Qt's -platform option), or an X display (Qt's -display option, else
// DISPLAY) answers and has the screen its name picks, or a Wayland display (WAYLAND_DISPLAY)
// answers and Qt has its Wayland plugin. Otherwise the one line to print on standard error, naming
// what is missing and how to select a display.
std::string MissingDisplayMessage(int argc, char** argv);

// Whether Qt, asked for no platform, must be asked for X (QT_QPA_PLATFORM=xcb) to start quietly:
// an X display answers but Qt lacks its Wayland plugin, which Debian's Qt tries first and warns
// about twice before it falls back to X.
bool QtMustBeAskedForX(int argc, char** argv);

// Why Qt cannot open its windows on the Wayland display `name` (WAYLAND_DISPLAY, maybe null):
// none is set, its socket's folder XDG_RUNTIME_DIR is not set, no compositor answers, or Qt lacks
// its Wayland plugin; empty when it can.
std::string WaylandDisplayRefusal(const char* name);

// The X display that Qt opens: Qt's -display option, else DISPLAY; empty when neither is set.
std::string XDisplayName(int argc, char** argv);

// Why Qt cannot open its windows on the X display `name` (not empty): empty when it can. The
// screen that the name picks (":0.1") must exist too, and Qt aborts on one the server lacks; the
// connection checks it only when asked which screen the name picks.
std::string XDisplayRefusal(const std::string& name);

// An X server resets when its last client leaves (Xvfb, and Xorg, without -noreset), and a
// connection made during the reset fails: Qt's, made a moment after a probe's, then ends in Qt's
// abort. So the connection of a probe that found the display stays open until this is called,
// once Qt has opened its own.
void CloseProbeConnection();

// Whether a Wayland compositor listens at `name`, a socket's path, or its name in XDG_RUNTIME_DIR
// as WAYLAND_DISPLAY gives it.
bool WaylandDisplayAnswers(const char* name);
