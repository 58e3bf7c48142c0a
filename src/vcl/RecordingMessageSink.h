#pragma once
// The sink of the tests and the benchmark tool: it keeps every box instead of showing it, so that
// the texts and their order can be checked or printed.
#include <string>
#include <vector>

#include "MessageSink.h"

class RecordingMessageSink : public MessageSink {
 public:
  void Show(const TMessageRecord& message) override { Messages.push_back(message); }
  std::vector<std::string> Texts() const;
  std::vector<TMessageRecord> Messages;
};
