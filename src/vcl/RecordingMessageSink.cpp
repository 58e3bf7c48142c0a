/*
 * Copies the kept texts into a new list, which later boxes and Clear leave unchanged.
 */
#include "RecordingMessageSink.h"

std::vector<std::string> RecordingMessageSink::Texts() const {
  std::vector<std::string> texts;
  for (const auto& message : FMessages) texts.push_back(message.Text);
  return texts;
}
