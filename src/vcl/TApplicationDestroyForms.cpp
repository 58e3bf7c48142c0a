/*
 * Destroys the forms and then clears the termination request, in that order because a destruction
 * handler may itself call Terminate.
 */
#include "TApplication.h"

void TApplication::DestroyForms() {
  DestroyAllForms();
  TerminateRequested = false;
}
