#include "MessageSink.h"

#include "QtMessageSink.h"
#include "TApplication.h"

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
  static QtMessageSink dialogs;
  return dialogs;
}

void ShowMessage(const std::string& text) {
  CurrentMessageSink().Show({TMessageIcon::None, Application->Title(), text});
}
