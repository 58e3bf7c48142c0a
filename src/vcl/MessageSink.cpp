/*
 * Routes message boxes to the installed sink, or to Qt dialogs when none is installed. Presses in
 * progress are ended before the box shows.
 */
#include "MessageSink.h"

#include "ApplicationServices.h"
#include "PressesInProgress.h"
#include "QtMessageSink.h"

namespace {

MessageSink* InstalledSink = nullptr;

}  // namespace

MessageSink* SetMessageSink(MessageSink* sink) {
  MessageSink* previous = InstalledSink;
  InstalledSink = sink;
  return previous;
}

MessageSink& CurrentMessageSink() {
  if (InstalledSink != nullptr) return *InstalledSink;
  // Built on first need, so an installed sink can keep it from being created.
  static QtMessageSink dialogs;
  return dialogs;
}

void ShowMessageBox(const TMessageRecord& message) {
  EndPressesInProgress();
  CurrentMessageSink().Show(message);
}

void ShowMessage(const std::string& text) {
  ShowMessageBox({TMessageIcon::None, Services().Title(), text});
}
