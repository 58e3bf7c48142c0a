/*
 * Destroys the forms, then clears the flag that makes Run skip its loop.
 */
#include "TApplication.h"

void TApplication::DestroyForms() {
  DestroyAllForms();
  FTerminateRequested = false;
}
