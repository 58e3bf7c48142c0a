/*
 * Gives the tool's version, build type, compiler and Qt version as texts, and joins the last three
 * into one line.
 */
#include "BuildInfo.h"

#include <QtGlobal>

std::string BenchVersion() {
  return LUMARIS_VERSION;
}

std::string BuildType() {
  return LUMARIS_BUILD_TYPE;
}

// Clang defines __GNUC__ too, so it has to be tested first.
std::string CompilerDescription() {
#if defined(__clang__)
  return "Clang " __clang_version__;
#elif defined(__GNUC__)
  return "GCC " __VERSION__;
#else
  return "unknown compiler";
#endif
}

std::string QtVersion() {
  return qVersion();
}

std::string BuildDescription() {
  return BuildType() + ", " + CompilerDescription() + ", Qt " + QtVersion();
}
