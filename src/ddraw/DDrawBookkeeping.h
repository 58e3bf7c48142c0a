#pragma once
// What the stand-in's objects report to the test hooks: injected faults, live objects and locks,
// bad releases and the blits onto primary surfaces.
#include "CountedObject.h"
#include "DDrawFaults.h"

// DD_OK, or the code an injected fault makes this call of the operation fail with.
HRESULT InjectedFault(DDrawOperation operation);
void CountLiveObject(DDrawObjectKind kind, int delta);
void CountLockedSurface(int delta);
void CountReleaseError();
void RecordPrimaryBlt(const BltRecord& record);
