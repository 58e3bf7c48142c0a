#include "StopSignal.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t Caught = 0;

void Catch(int signal) {
  Caught = signal;
}

}  // namespace

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = Catch;
  sigemptyset(&action.sa_mask);
  // Restarted: a wait in Qt or on the window system goes on, and the frame ends as it would.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int StopSignal() {
  return Caught;
}

const char* StopSignalName() {
  if (Caught == SIGINT) return "SIGINT";
  if (Caught == SIGTERM) return "SIGTERM";
  return "";
}
