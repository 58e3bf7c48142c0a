#pragma once
// Every message box goes through one sink: modal Qt dialogs in the live program, a recorder in
// tests, so tests can assert the exact texts and their order.
#include <string>

#include "MessageRecord.h"

// Installs a sink (nullptr restores the modal dialogs); returns the previous one.
MessageSink* SetMessageSink(MessageSink* sink);
MessageSink& CurrentMessageSink();

// Shows a box through the current sink, once every press in progress on the forms has ended
// (PressesInProgress.h). Every box of the component library opens through here.
void ShowMessageBox(const TMessageRecord& message);

// A plain message box with an OK button, titled with the application's title.
void ShowMessage(const std::string& text);
