#pragma once
// Qt's messages, each on standard error at once and whole, a fatal one before Qt aborts; and the
// display's connection failing (Qt's platform cannot connect after the probe found the display,
// or the X server or compositor goes away mid-run) turned into an exit status of its own rather
// than Qt's abort or its status 1, which --verify's differing pixel also gives.

// Called once, when the display is lost, before the tool exits with `status`: it writes what was
// measured so far.
using DisplayLostHandler = void (*)(const char* what);

// Installs the handler of Qt's messages; call before the application starts.
void HandleQtMessages(int displayLostStatus, DisplayLostHandler onDisplayLost);

// True for a message of Qt's that says the display's connection failed or broke.
bool SaysTheDisplayIsLost(const char* message);
