#pragma once
// The Qt application and the screen it runs on, kept apart from the display model: Qt's X11
// interface declares a type named Display, which the display model's class would collide with.
// Makes the one Qt application of the process, offscreen when there is neither an X nor a
// Wayland display nor a chosen platform. It is never destroyed: Qt's own global objects die
// after main returns and some of them expect the application to outlive them (destroying it from
// a static destructor or an exit handler crashes in the input-device registry). It stays
// reachable through a global, so the leak checker does not count it.
void StartQtApplication();

struct ScreenDescription {
  bool Present = false;
  int Depth = 0;
  int Width = 0;
  int Height = 0;
};
ScreenDescription PrimaryScreen();
