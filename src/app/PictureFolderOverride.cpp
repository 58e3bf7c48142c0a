// The picture folder of everything that links the app library but the program: the folder a test
// or a benchmark names, else the executable's. This file holds it alone, so the program, whose
// executable defines FormPictureFolder itself, never links it.
#include "LumarisU.h"
#include "ProgramFolder.h"

std::string TForm1::PictureFolderOverride;

std::optional<std::string> FormPictureFolder() {
  if (!TForm1::PictureFolderOverride.empty()) return TForm1::PictureFolderOverride;
  return ProgramFolder();
}
