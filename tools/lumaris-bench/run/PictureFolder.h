#pragma once
// A temporary folder holding two given JPEG files under the program's picture names, removed
// again when the object goes.
#include <filesystem>
#include <functional>
#include <string>

#include "BenchOptions.h"

class PictureFolder {
 public:
  // Copies pic1 to "Velkora1.jpg" and pic2 to "k&t.jpg"; raises std::runtime_error on failure.
  PictureFolder(const std::string& pic1, const std::string& pic2);
  // Both pictures scaled smoothly by Qt to `size` and written as JPEG files of high quality.
  PictureFolder(const std::string& pic1, const std::string& pic2, PictureSize size);
  ~PictureFolder();
  PictureFolder(const PictureFolder&) = delete;
  PictureFolder& operator=(const PictureFolder&) = delete;

  // With the trailing '/', as the program's own folder is given.
  const std::string& Path() const { return PathValue; }

 private:
  // Makes the folder and lets `write` fill it; removes it again when that raises.
  void Fill(const std::function<void(const std::filesystem::path&)>& write);
  std::string PathValue;
};
