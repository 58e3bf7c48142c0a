#include "MessageSink.h"

#include "QtMessageSink.h"
#include "TApplication.h"

namespace {

MessageSink* InstalledSink = nullptr;

}  // namespace

std::vector<std::string> RecordingMessageSink::Texts() const {
  std::vector<std::string> texts;
  for (const auto& message : Messages) texts.push_back(message.Text);
  return texts;
}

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
