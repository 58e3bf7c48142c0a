#pragma once
// SIGINT and SIGTERM during a run: the frame under way ends, then the run stops and writes what it
// measured, marked as incomplete, and the tool exits with 128 and the signal's number.

// From here on the two signals only ask the run to stop.
void CatchStopSignals();
// The signal that asked the run to stop; 0 while none has.
int StopSignal();
// "SIGINT" or "SIGTERM"; empty while none has asked.
const char* StopSignalName();
