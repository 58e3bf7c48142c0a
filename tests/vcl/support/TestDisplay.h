#pragma once
// The display model as the tests set it up. Kept apart from Qt's headers, whose X11 interface
// declares a type named Display.
#include "PixelFormat.h"

void InstallTestDisplay();
// Switches the display's format (a mode change); tests switch back when done.
void ChangeDisplayMode(const PixelFormat& format);
PixelFormat CurrentDisplayFormat();
