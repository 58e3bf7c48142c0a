/*
 * Describes the build from compile-time macros, except for Qt, whose version qVersion() gives at
 * run time.
 */
#include "BuildInfo.h"

#include <QtGlobal>

std::string BenchVersion() {
  return LUMARIS_VERSION;
}

std::string BuildDescription() {
#if defined(__clang__)
  // Clang defines __GNUC__ too, so it is tested first.
  const std::string compiler = "Clang " __clang_version__;
#elif defined(__GNUC__)
  const std::string compiler = "GCC " __VERSION__;
#else
  const std::string compiler = "unknown compiler";
#endif
  return std::string(LUMARIS_BUILD_TYPE) + ", " + compiler + ", Qt " + qVersion();
}
