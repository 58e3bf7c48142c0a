#include "TimeGetTime.h"

#include "ClockMilliseconds.h"

DWORD timeGetTime() {
  // The platform's timer is a 32-bit millisecond count that wraps after about 49.7 days; the
  // truncation keeps exactly that behaviour, so differences taken in unsigned arithmetic hold.
  return static_cast<DWORD>(ClockMilliseconds());
}
