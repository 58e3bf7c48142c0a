#pragma once
// The live program's message boxes: modal Qt dialogs with an OK button.
#include "MessageSink.h"

class QtMessageSink : public MessageSink {
 public:
  // On the offscreen platform nobody could close a dialog, so the message goes to the standard
  // error stream instead of blocking forever.
  void Show(const TMessageRecord& message) override;
};
