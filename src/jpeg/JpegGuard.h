#pragma once
// The one place where libjpeg's error exit lands. libjpeg reports a fatal error by calling the
// error manager's error_exit, which must not return; here it jumps back to RunGuarded, which
// returns the message code, and the C++ caller throws after RunGuarded has returned. So a longjmp
// never crosses a C++ object with a destructor: the steps run under the guard own nothing.
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>

// jpeglib.h uses size_t and FILE without declaring them.
#include <jpeglib.h>

namespace jpeg {

struct GuardedErrors {
  jpeg_error_mgr Manager;  // first, so that libjpeg's pointer to it is a pointer to the whole
  std::jmp_buf Jump;
};

// Fills `errors` for use as a codec's err: fatal errors jump, warnings and traces are silent
// (a file cut off in its picture data is completed by the library and decodes).
jpeg_error_mgr* PrepareGuardedErrors(GuardedErrors& errors);

// Runs step(context) and returns 0, or the library's message code of the fatal error that ended
// it. The step may only call libjpeg and touch plain data that the caller owns.
int RunGuarded(GuardedErrors& errors, void (*step)(void* context), void* context);

}  // namespace jpeg
