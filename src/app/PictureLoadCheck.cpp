/*
 * Turns the exceptions of a trial load into one line of text; the loaded bitmap is dropped at
 * once.
 */
#include "PictureLoadCheck.h"

#include <new>

#include "Exception.h"
#include "LumarisU.h"
#include "TApplication.h"
#include "TBitmap.h"

std::string PictureLoadProblem(const std::string& file) {
  const std::string name = "'" + file + "'";
  try {
    LoadJpegBitmap(file);
  } catch (const std::bad_alloc&) {
    // Caught before std::exception, its base, which would otherwise take it.
    return name + " is too large for the program to load: \"Out of memory.\"";
  } catch (const std::exception& error) {
    return name + " is not a picture the program can load: \"" + WithFullStop(error.what()) + "\"";
  }
  return {};
}
