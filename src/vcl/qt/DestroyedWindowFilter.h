#pragma once
// A form's window destroyed by another X client (`xdotool windowclose`, a plain DestroyWindow)
// acts as its close box: Qt itself takes no notice and the program would run on with no window.
// Installed once, with the Qt application.
void WatchForDestroyedFormWindows();
