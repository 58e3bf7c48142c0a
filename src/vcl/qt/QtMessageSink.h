#pragma once
// The live program's message boxes: modal Qt dialogs with an OK button.
#include <memory>
#include <string>

#include "MessageRecord.h"

class QMessageBox;
class QWidget;

class QtMessageSink : public MessageSink {
 public:
  // Writes the box's line to the standard error stream first, then shows the box. On the
  // offscreen platform nobody could close a dialog, so the line is all there is.
  void Show(const TMessageRecord& message) override;
};

// The dialog of one box, not yet shown: its text exactly as given, plain text and never rich
// text, so that a file name holding "<b>" shows as typed.
std::unique_ptr<QMessageBox> MakeMessageBox(const TMessageRecord& message, QWidget* parent);

// The box on one line, the title first: "Title: Text". On a display where Qt cannot paint (8 bits
// per pixel) the dialog is black, and this line is where the user reads it. Line breaks inside
// the text become spaces, so that every box is one line.
std::string MessageLine(const TMessageRecord& message);
