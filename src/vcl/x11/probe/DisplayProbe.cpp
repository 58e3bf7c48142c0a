/*
 * Tries the X and Wayland displays named by the arguments and the environment, and turns each
 * failure into a phrase for one message. The refusal functions return an empty string for success,
 * and MissingDisplayMessage joins two refusals only when both displays fail. A successful X probe
 * leaves its connection in HeldConnection, shared by all callers, until the next X probe or
 * CloseProbeConnection closes it.
 */
#include "DisplayProbe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "QtPlatform.h"

namespace {

// The value of a Qt option given as "-name value" or "--name value", or null.
const char* QtOption(int argc, char** argv, std::string_view name) {
  // The loop stops one short of the end, so an option given last, without a value, counts as
  // absent. The first match wins.
  for (int i = 1; i + 1 < argc; ++i) {
    std::string_view arg = argv[i];
    // One dash is dropped, so "--display" is compared as "-display".
    if (arg.substr(0, 2) == "--") arg.remove_prefix(1);
    if (arg.size() == name.size() + 1 && arg[0] == '-' && arg.substr(1) == name) return argv[i + 1];
  }
  return nullptr;
}

bool Set(const char* value) {
  return value != nullptr && *value != '\0';
}

std::string ProgramName(int argc, char** argv) {
  if (argc < 1 || !Set(argv[0])) return "lumaris";
  const std::string_view path = argv[0];
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
  return std::string(path.substr(path.rfind('/') + 1));
}

bool PlatformAskedFor(int argc, char** argv) {
  return Set(std::getenv("QT_QPA_PLATFORM")) || QtOption(argc, argv, "platform") != nullptr;
}

// Qt's Wayland platform plugins, which Debian packs apart from Qt's library.
bool QtHasWaylandPlugin() {
  return QtPlatformPluginInstalled("libqwayland");
}

// The last probe's connection to a display that answered, open until Qt has its own.
xcb_connection_t* HeldConnection = nullptr;

}  // namespace

void CloseProbeConnection() {
  if (HeldConnection != nullptr) xcb_disconnect(HeldConnection);
  HeldConnection = nullptr;
}

std::string WaylandDisplayRefusal(const char* name) {
  if (!Set(name)) return "no Wayland display is set";
  const std::string display = name;
  if (display.front() != '/' && !Set(std::getenv("XDG_RUNTIME_DIR")))
    return "WAYLAND_DISPLAY names " + display +
           ", but XDG_RUNTIME_DIR, the folder of its socket, is not set";
  if (!WaylandDisplayAnswers(name)) return "no Wayland display answers at " + display;
  if (!QtHasWaylandPlugin())
    return "the Wayland display at " + display +
           " answers, but Qt's Wayland platform plugin is missing (Debian's package qt6-wayland)";
  return {};
}

bool QtMustBeAskedForX(int argc, char** argv) {
  if (PlatformAskedFor(argc, argv)) return false;
  const std::string xDisplay = XDisplayName(argc, argv);
  // The X probe comes last, so it runs only when the plugin is missing; when it succeeds, its
  // connection stays held.
  return !xDisplay.empty() && !QtHasWaylandPlugin() && XDisplayRefusal(xDisplay).empty();
}

std::string XDisplayRefusal(const std::string& name) {
  int screen = 0;
  xcb_connection_t* connection = xcb_connect(name.c_str(), &screen);
  const int error = xcb_connection_has_error(connection);
  // The earlier probe's connection closes only after the new attempt, so a server that answers
  // both is never left without a client in between.
  CloseProbeConnection();
  if (error == 0) {
    HeldConnection = connection;
    return {};
  }
  xcb_disconnect(connection);  // also frees a connection in the error state
  if (error == XCB_CONN_CLOSED_INVALID_SCREEN) {
    return "the X display at " + name + " has no screen " + std::to_string(screen);
  }
  return "no X display answers at " + name;
}

bool WaylandDisplayAnswers(const char* name) {
  std::string path = name;
  if (path.front() != '/') {
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (!Set(runtimeDir)) return false;
    path = std::string(runtimeDir) + "/" + path;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The terminating zero must fit too, so a path exactly as long as the field is refused rather
  // than cut short.
  if (path.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // A socket file left behind by a compositor that has ended still exists, but connecting to it
  // fails, so only a listening one counts.
  const bool answers =
      connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return answers;
}

std::string XDisplayName(int argc, char** argv) {
  const char* name = QtOption(argc, argv, "display");
  // Only an absent option falls back to DISPLAY; an option with an empty value gives an empty
  // name.
  if (name == nullptr) name = std::getenv("DISPLAY");
  return Set(name) ? name : "";
}

std::string MissingDisplayMessage(int argc, char** argv) {
  if (PlatformAskedFor(argc, argv)) return {};
  const std::string xDisplay = XDisplayName(argc, argv);
  const std::string x = !xDisplay.empty() ? XDisplayRefusal(xDisplay) : "no X display is set";
  // An X display that answers settles the matter, and Wayland is not probed.
  if (x.empty()) return {};
  const std::string wayland = WaylandDisplayRefusal(std::getenv("WAYLAND_DISPLAY"));
  if (wayland.empty()) return {};
  return ProgramName(argc, argv) + ": cannot open a window: " + x + " and " + wayland +
         "; set DISPLAY to select a display (QT_QPA_PLATFORM=offscreen runs without one)";
}
