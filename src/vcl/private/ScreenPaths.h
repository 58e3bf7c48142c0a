#pragma once
// The ways to the screen taken together (private to the component library): what they set up
// before Qt connects, which one a window takes, and the size every one of them can show. It knows
// every path, so it sits above them and hands its choice to the client area. A new path is one
// entry of its table.
#include <memory>
#include <string>

#include "ScreenPresenter.h"

// One way to the screen, as the table of paths lists it.
struct ScreenPath {
  const char* Name;  // what LUMARIS_SCREEN_PATH calls it
  bool (*Runs)();    // whether it is a path of the platform Qt runs on
  // Null, with the reason in `whyNot`, when the path cannot show the area's window.
  std::unique_ptr<ScreenPresenter> (*Open)(ClientArea& area, std::string& whyNot);
  int TallestClientArea;  // the tallest client area the path can show
};

// Set-up that a path needs before Qt connects to the window system; once, before the application
// object is made.
void PrepareScreenPaths();

// The entry of the table that `name` names, or null.
const ScreenPath* FindScreenPath(const std::string& name);

// The path for the area's window, which is shown: the one LUMARIS_SCREEN_PATH names, where it
// opens; otherwise the first of the table that opens on the platform Qt runs on (X shared memory,
// X image requests, Wayland buffers, Qt's backing store). Logs the choice.
std::unique_ptr<ScreenPresenter> ChooseScreenPresenter(ClientArea& area);

// The tallest client area that every path can show: the least of the paths'.
int TallestClientArea();
