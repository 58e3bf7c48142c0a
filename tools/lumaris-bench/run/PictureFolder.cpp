/*
 * Both constructors pass a writing step to one shared routine, which creates a uniquely named
 * folder, runs the step and cleans up if it throws. The destructor removes the folder with all its
 * contents.
 */
#include "PictureFolder.h"

#include <QImage>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int ScaledQuality = 95;

void WriteScaled(const std::string& from, const fs::path& to, PictureSize size) {
  const QImage picture(QString::fromStdString(from));
  if (picture.isNull()) throw std::runtime_error("cannot read the picture " + from);
  // Gives exactly the requested size, so a 4:3 picture scaled to 16:9 is stretched, not cropped.
  const QImage scaled =
      picture.scaled(size.Width, size.Height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (!scaled.save(QString::fromStdString(to.string()), "JPG", ScaledQuality))
    throw std::runtime_error("cannot write " + to.string());
}

}  // namespace

PictureFolder::PictureFolder(const std::string& pic1, const std::string& pic2) {
  Fill([&](const fs::path& folder) {
    fs::copy_file(pic1, folder / "Velkora1.jpg");
    fs::copy_file(pic2, folder / "k&t.jpg");
  });
}

PictureFolder::PictureFolder(const std::string& pic1, const std::string& pic2, PictureSize size) {
  Fill([&](const fs::path& folder) {
    WriteScaled(pic1, folder / "Velkora1.jpg", size);
    WriteScaled(pic2, folder / "k&t.jpg", size);
  });
}

void PictureFolder::Fill(const std::function<void(const std::filesystem::path&)>& write) {
  std::string pattern = (fs::temp_directory_path() / "lumaris-bench-XXXXXX").string();
  // mkdtemp writes the final name over the X's, so it needs a writable, zero-terminated buffer.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  const fs::path folder(name.data());
  PathValue = folder.string() + "/";
  try {
    write(folder);
  } catch (...) {
    // The destructor doesn't run when a constructor throws, so the folder must go here.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    throw;
  }
}

PictureFolder::~PictureFolder() {
  std::error_code ignored;
  // The error code keeps a failed removal from throwing out of the destructor.
  fs::remove_all(PathValue, ignored);
}
