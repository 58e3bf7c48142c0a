#pragma once
// The clock layer (src/clock): the multimedia timer alone. It may include the standard library and
// src/records. It never includes the display, gdi, ddraw, vcl or app layers, nor Qt.
//
// The multimedia timer: milliseconds from a steady clock as an unsigned 32-bit value that wraps.
#include "WinTypes.h"

DWORD timeGetTime();
