#pragma once
// Names that an X window manager reads off a form's window, written beside those Qt writes.
class QWidget;

// The legacy title (WM_NAME) from the window's title, as X wants it whatever the locale: Latin-1
// text where the title has no other characters, compound text otherwise. Qt converts the title
// through the locale's encoding, and in a C locale stores the UTF-8 bytes as if they were
// Latin-1 ("Ã\x9c" for "Ü"); the UTF-8 title (_NET_WM_NAME) is Qt's and right. Does nothing off
// X or before the window exists.
void WriteLegacyWindowName(QWidget& window);
