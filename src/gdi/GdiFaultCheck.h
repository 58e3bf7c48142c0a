#pragma once
// The GDI calls ask here whether a test wants them to fail now.
#include "GdiFaults.h"

// True (and one pending failure used up) when the call is to fail.
bool ConsumeGdiFault(GdiCall call);
