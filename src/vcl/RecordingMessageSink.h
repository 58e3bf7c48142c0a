#pragma once
// The sink of the tests and the benchmark tool: it keeps every box instead of showing it, so that
// the texts and their order can be checked or printed.
#include <string>
#include <vector>

#include "MessageSink.h"

class RecordingMessageSink : public MessageSink {
 public:
  void Show(const TMessageRecord& message) override { FMessages.push_back(message); }
  // The boxes in the order they were shown, and their texts.
  const std::vector<TMessageRecord>& Messages() const { return FMessages; }
  std::vector<std::string> Texts() const;
  // Forgets the boxes kept so far.
  void Clear() { FMessages.clear(); }

 private:
  std::vector<TMessageRecord> FMessages;
};
