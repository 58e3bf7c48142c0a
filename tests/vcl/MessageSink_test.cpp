#include "MessageSink.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "RecordingMessageSink.h"

namespace {

TEST(MessageSink, InstalledSinkReceivesTheBoxesInOrder) {
  RecordingMessageSink sink;
  MessageSink* previous = SetMessageSink(&sink);
  EXPECT_EQ(&CurrentMessageSink(), &sink);
  ShowMessage("eins");
  CurrentMessageSink().Show({TMessageIcon::Information, "Titel", "zwei"});
  EXPECT_EQ(SetMessageSink(previous), &sink);
  ASSERT_EQ(sink.Messages().size(), 2u);
  EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"eins", "zwei"}));
  EXPECT_EQ(sink.Messages()[1].Icon, TMessageIcon::Information);
  EXPECT_EQ(sink.Messages()[1].Title, "Titel");
}

// Offscreen nobody could close a modal box, so none is opened: the text goes to standard error.
// Should a box open after all, the timer finds it modal, notes it and closes it, so that the test
// fails instead of hanging.
TEST(MessageSink, DialogsOnTheOffscreenPlatformDoNotBlock) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
  QStringList modal;
  QTimer::singleShot(0, [&modal] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      modal << box->metaObject()->className();
      box->close();
    }
  });
  MessageSink* previous = SetMessageSink(nullptr);
  testing::internal::CaptureStderr();
  ShowMessage("nobody can close this box offscreen");
  const std::string written = testing::internal::GetCapturedStderr();
  SetMessageSink(previous);
  QCoreApplication::processEvents();  // the timer fires now, when nothing is modal any more
  EXPECT_TRUE(modal.isEmpty()) << "a modal " << modal.join(", ").toStdString() << " was open";
  EXPECT_NE(written.find("nobody can close this box offscreen"), std::string::npos)
      << "standard error: " << written;
}

}  // namespace
