/*
 * Makes a uniquely named temporary folder, copies the two pictures into it, and deletes it with
 * the object.
 */
#include "PictureFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

PictureFolder::PictureFolder(const std::string& pic1, const std::string& pic2) {
  std::string pattern = (fs::temp_directory_path() / "lumaris-bench-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs a writable buffer ending in a zero.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  const fs::path folder(name.data());
  PathValue = folder.string() + "/";
  try {
    fs::copy_file(pic1, folder / "Velkora1.jpg");
    fs::copy_file(pic2, folder / "k&t.jpg");
  } catch (...) {
    // A constructor that throws gets no destructor call, so the folder is removed here.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    throw;
  }
}

PictureFolder::~PictureFolder() {
  std::error_code ignored;
  fs::remove_all(PathValue, ignored);
}
