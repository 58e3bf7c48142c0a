/*
 * Checks message boxes on the QMessageBox that MakeMessageBox returns, without running it, so
 * nobody has to dismiss a dialog. The one-line text form is checked twice, through MessageLine
 * directly and through what Show writes to std::cerr, whose buffer is swapped for the length of
 * that test.
 */
#include "QtMessageSink.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Texts that Qt would take for rich text, and plain ones, shown exactly as given.
const char* const ExactTexts[] = {
    "Cannot open file \"/home/ute/<b>Bilder</b>/Velkora1.jpg\"",
    "<i>kursiv</i> & <br> &amp; &lt;",
    "Mit Paletten kann dieses Programm leider nicht umgehen",
    "Überblendung: Größe",
};

TEST(QtMessageSink, BoxesShowTheirTextAsPlainText) {
  for (const char* text : ExactTexts) {
    const auto box = MakeMessageBox({TMessageIcon::Stop, "Lumaris", text}, nullptr);
    EXPECT_EQ(box->textFormat(), Qt::PlainText) << text;
    EXPECT_EQ(box->text().toStdString(), text);
    EXPECT_EQ(box->windowTitle().toStdString(), "Lumaris") << text;
    // Counts the labels that hold the text. With 0 the format check in the loop would never have
    // run and the test would prove nothing about the label; with 2 the text would appear twice.
    int labels = 0;
    for (const QLabel* label : box->findChildren<QLabel*>()) {
      if (label->text() != QString::fromUtf8(text)) continue;
      ++labels;
      EXPECT_EQ(label->textFormat(), Qt::PlainText) << "the label that shows " << text;
    }
    EXPECT_EQ(labels, 1) << text;
  }
}

TEST(QtMessageSink, BoxesKeepTheirIcon) {
  const struct {
    TMessageIcon Icon;
    QMessageBox::Icon Shown;
  } cases[] = {{TMessageIcon::Stop, QMessageBox::Critical},
               {TMessageIcon::Information, QMessageBox::Information},
               {TMessageIcon::None, QMessageBox::NoIcon}};
  for (const auto& c : cases) {
    EXPECT_EQ(MakeMessageBox({c.Icon, "Lumaris", "x"}, nullptr)->icon(), c.Shown);
  }
}

// Each line break character turns into one space, so "\n" gives one and "\r\n" two, as between
// "zwei" and "drei". The separator stays even when title and text are both empty.
TEST(QtMessageSink, EveryBoxIsOneLineTitleFirst) {
  const struct {
    TMessageRecord Message;
    std::string Line;
  } cases[] = {
      {{TMessageIcon::Stop, "Lumaris", "Out of memory."}, "Lumaris: Out of memory."},
      {{TMessageIcon::None, "Lumaris", "Mit Paletten kann dieses Programm leider nicht umgehen"},
       "Lumaris: Mit Paletten kann dieses Programm leider nicht umgehen"},
      {{TMessageIcon::Stop, "Lumaris", "a <b>b</b>"}, "Lumaris: a <b>b</b>"},
      {{TMessageIcon::Stop, "Lumaris", "eins\nzwei\r\ndrei"}, "Lumaris: eins zwei  drei"},
      {{TMessageIcon::None, "", ""}, ": "},
  };
  for (const auto& c : cases) EXPECT_EQ(MessageLine(c.Message), c.Line);
}

TEST(QtMessageSink, ShowWritesTheLineToStandardError) {
  std::ostringstream captured;
  // The old buffer must go back before captured is destroyed, or std::cerr would keep a dangling
  // pointer.
  std::streambuf* previous = std::cerr.rdbuf(captured.rdbuf());
  QtMessageSink sink;
  sink.Show({TMessageIcon::Stop, "Lumaris", "Out of memory."});
  sink.Show({TMessageIcon::None, "Lumaris", "zwei\nZeilen"});
  std::cerr.rdbuf(previous);
  EXPECT_EQ(captured.str(), "Lumaris: Out of memory.\nLumaris: zwei Zeilen\n");
}

}  // namespace
