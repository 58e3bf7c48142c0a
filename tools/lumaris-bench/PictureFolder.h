#pragma once
// A temporary folder holding two given JPEG files under the program's picture names, removed
// again when the object goes.
#include <string>

class PictureFolder {
 public:
  // Copies pic1 to "Velkora1.jpg" and pic2 to "k&t.jpg"; raises std::runtime_error on failure.
  PictureFolder(const std::string& pic1, const std::string& pic2);
  ~PictureFolder();
  PictureFolder(const PictureFolder&) = delete;
  PictureFolder& operator=(const PictureFolder&) = delete;

  // With the trailing '/', as the program's own folder is given.
  const std::string& Path() const { return PathValue; }

 private:
  std::string PathValue;
};
