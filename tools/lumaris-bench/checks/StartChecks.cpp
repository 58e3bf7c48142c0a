#include "StartChecks.h"

#include <cstdlib>

#include "BenchOptions.h"
#include "DisplayProbe.h"
#include "PictureCheck.h"

namespace {

// With --platform x11, why no window can open on the X server; empty when one can. Qt's own
// answer to a display it cannot open is an abort.
std::string UnreachableX11() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0')
    return "--platform x11: no X display is set; set DISPLAY to name one (without --platform the "
           "tool runs offscreen)";
  if (XDisplayRefusal(display).empty()) return {};
  return std::string("--platform x11: cannot open a window on the X display ") + display +
         ": no X server answers there, or it lacks that screen";
}

// With --platform wayland, why no window can open on the compositor; empty when one can. Qt's own
// answer, as for X, is an abort. Without WAYLAND_DISPLAY Qt goes to the one it names by default.
std::string UnreachableWayland() {
  const char* named = std::getenv("WAYLAND_DISPLAY");
  const std::string display = named != nullptr && *named != '\0' ? named : "wayland-0";
  if (WaylandDisplayAnswers(display.c_str())) return {};
  return "--platform wayland: no Wayland compositor answers at " + display +
         "; set WAYLAND_DISPLAY (and XDG_RUNTIME_DIR) to name one";
}

// Both pictures: why one cannot be used, or empty.
std::string UnusablePicture(const BenchOptions& options) {
  for (const int which : {1, 2}) {
    const std::string why = PictureProblem(PictureOfRun(options, which), options.Verify);
    if (!why.empty()) return why;
  }
  return {};
}

}  // namespace

std::string WhyTheRunCannotStart(const BenchOptions& options) {
  std::string why = UnusablePicture(options);
  if (why.empty() && options.Platform == BenchPlatform::X11) why = UnreachableX11();
  if (why.empty() && options.Platform == BenchPlatform::Wayland) why = UnreachableWayland();
  return why;
}
