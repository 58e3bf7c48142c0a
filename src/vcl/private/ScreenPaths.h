#pragma once
// The ways to the screen taken together (private to the component library): what they set up
// before Qt connects, which one a window takes, and the size every one of them can show. It knows
// the X and the Wayland path both, so it sits above them and hands its choice to the client area.
#include <memory>

#include "ScreenPresenter.h"

// Set-up that a path needs before Qt connects to the window system; once, before the application
// object is made.
void PrepareScreenPaths();

// The path for the area's window, which is shown: the program's own for the platform Qt runs on (X
// shared memory, Wayland buffers) where it opens, Qt's backing store otherwise. Logs the choice.
std::unique_ptr<ScreenPresenter> ChooseScreenPresenter(ClientArea& area);

// The tallest client area that every path can show.
int TallestClientArea();
