#pragma once
// Names that an X window manager reads off a form's window, written beside those Qt writes.
class QWidget;

// The legacy title (WM_NAME) from the window's title, as X wants it whatever the locale: Latin-1
// text where the title has no other characters, compound text otherwise. Qt converts the title
// through the locale's encoding, and in a C locale stores the UTF-8 bytes as if they were
// Latin-1 ("Ã\x9c" for "Ü"); the UTF-8 title (_NET_WM_NAME) is Qt's and right. Does nothing off
// X or before the window exists.
void WriteLegacyWindowName(QWidget& window);

// The desktop entry that launches the program, named on its window as docks look for it: its
// desktop ID (Qt's desktop file name) in _GTK_APPLICATION_ID, as GNOME reads it, and in
// _KDE_NET_WM_DESKTOP_FILE, as KDE reads it; Qt writes neither on X. Written before the window
// is first shown, since a dock reads them when the window appears. Does nothing off X, before the
// window exists or without a desktop file name.
void WriteDesktopEntryNames(QWidget& window);
