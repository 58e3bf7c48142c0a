#include "MessageSink.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageSink, InstalledSinkReceivesTheBoxesInOrder) {
  RecordingMessageSink sink;
  MessageSink* previous = SetMessageSink(&sink);
  EXPECT_EQ(&CurrentMessageSink(), &sink);
  ShowMessage("eins");
  CurrentMessageSink().Show({TMessageIcon::Information, "Titel", "zwei"});
  EXPECT_EQ(SetMessageSink(previous), &sink);
  ASSERT_EQ(sink.Messages.size(), 2u);
  EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"eins", "zwei"}));
  EXPECT_EQ(sink.Messages[1].Icon, TMessageIcon::Information);
  EXPECT_EQ(sink.Messages[1].Title, "Titel");
}

TEST(MessageSink, DialogsOnTheOffscreenPlatformDoNotBlock) {
  MessageSink* previous = SetMessageSink(nullptr);
  ShowMessage("nobody can close this box offscreen");
  SetMessageSink(previous);
}

}  // namespace
