/*
 * Turns libjpeg's fatal errors into return codes: the error exit installed here jumps back into
 * RunGuarded, which has marked the landing place before the step starts.
 */
#include "JpegGuard.h"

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
  // setjmp gives 0 when it marks the place and 1 when JumpBack lands.
  if (setjmp(errors.Jump) != 0) return errors.Manager.msg_code;
  step(context);
  return 0;
}

}  // namespace jpeg
