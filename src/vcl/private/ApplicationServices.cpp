/*
 * Keeps one global pointer through which callers reach the installed services.
 */
#include "ApplicationServices.h"

namespace {

// Not owned; a later install replaces it.
ApplicationServices* Installed = nullptr;

}  // namespace

void InstallApplicationServices(ApplicationServices& services) {
  Installed = &services;
}

ApplicationServices& Services() {
  // Dereferenced unchecked, so installation must come first.
  return *Installed;
}
