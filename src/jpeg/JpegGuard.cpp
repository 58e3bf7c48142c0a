#include "JpegGuard.h"

#include <jerror.h>

namespace jpeg {

namespace {

[[noreturn]] void JumpBack(j_common_ptr codec) {
  auto* errors = reinterpret_cast<GuardedErrors*>(codec->err);
  std::longjmp(errors->Jump, 1);
}

void IgnoreMessage(j_common_ptr codec, int level) {
  if (level < 0) ++codec->err->num_warnings;
}

void PrintNothing(j_common_ptr) {}

}  // namespace

jpeg_error_mgr* PrepareGuardedErrors(GuardedErrors& errors) {
  jpeg_error_mgr* manager = jpeg_std_error(&errors.Manager);
  manager->error_exit = JumpBack;
  manager->emit_message = IgnoreMessage;
  manager->output_message = PrintNothing;
  return manager;
}

int RunGuarded(GuardedErrors& errors, void (*step)(void* context), void* context) {
  if (setjmp(errors.Jump) != 0) return errors.Manager.msg_code;
  step(context);
  return 0;
}

int ClassicErrorCode(int libraryCode) {
  // libjpeg-turbo inserted messages of its own before these two, so its numbers are one higher
  // than those of the classic library that the program's messages quote.
  if (libraryCode == JERR_NO_SOI) return 52;
  if (libraryCode == JERR_INPUT_EMPTY) return 41;
  return libraryCode;
}

}  // namespace jpeg
