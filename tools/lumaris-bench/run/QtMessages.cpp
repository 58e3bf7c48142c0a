#include "QtMessages.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int LostStatus = 1;
DisplayLostHandler OnLost = nullptr;

// Qt's texts for a connection that could not be made at the start or broke during the run; the
// platform plugin's failure follows a failed connection.
constexpr const char* LostTexts[] = {
    "could not connect to display",
    "no Qt platform plugin could be initialized",
    "The X11 connection broke",
    "The Wayland connection broke",
    "The Wayland connection experienced a fatal error",
};

[[noreturn]] void ExitDisplayLost(const char* message) {
  static bool exiting = false;
  if (!exiting) {
    exiting = true;
    std::fflush(stdout);
    std::fprintf(stderr, "lumaris-bench: the display was lost: %s\n", message);
    std::fflush(stderr);
    if (OnLost) OnLost(message);
  }
  std::fflush(stdout);
  std::fflush(stderr);
  // Without the static objects' ends: Qt's own state is broken by now.
  std::_Exit(LostStatus);
}

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  const QByteArray message = text.toLocal8Bit();
  // Standard output is line-buffered or a file: what the tool printed before stays before this.
  std::fflush(stdout);
  if (context.category != nullptr && std::strcmp(context.category, "default") != 0)
    std::fprintf(stderr, "%s: %s\n", context.category, message.constData());
  else
    std::fprintf(stderr, "%s\n", message.constData());
  std::fflush(stderr);
  // A failed connection at the start is only a warning, then a fatal message ends in an abort;
  // a broken one mid-run is a warning, then Qt's exit with 1.
  if (SaysTheDisplayIsLost(message.constData()) &&
      (type == QtFatalMsg || std::strstr(message.constData(), "connection") != nullptr))
    ExitDisplayLost(message.constData());
}

}  // namespace

bool SaysTheDisplayIsLost(const char* message) {
  for (const char* lost : LostTexts)
    if (std::strstr(message, lost) != nullptr) return true;
  return false;
}

void HandleQtMessages(int displayLostStatus, DisplayLostHandler onDisplayLost) {
  LostStatus = displayLostStatus;
  OnLost = onDisplayLost;
  qInstallMessageHandler(Handle);
}
