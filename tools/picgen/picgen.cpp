// Writes the program's two pictures into a folder: picgen OUTPUT_DIR; or its icon at one size as a
// PNG file: picgen --icon SIZE FILE.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "EncodeJpeg.h"
#include "Icon.h"
#include "Scenes.h"
#include "WritePng.h"

namespace {

constexpr int Quality = 90;
constexpr int LargestIcon = 1024;

bool WritePicture(const std::string& fileName, const picgen::Canvas& canvas) {
  const std::vector<std::uint8_t> file =
      jpeg::EncodeJpeg(canvas.ToRgb(), canvas.Width(), canvas.Height(), Quality);
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  // A failed open leaves the stream in its failed state, so this test reports that as well.
  return static_cast<bool>(out);
}

// Stops at the first failure: the second picture is then neither painted nor written.
bool WritePictures(const std::string& folder) {
  return WritePicture(folder + "/Velkora1.jpg", picgen::PaintSunset()) &&
         WritePicture(folder + "/k&t.jpg", picgen::PaintNight());
}

// Paints both scenes at full size in memory; PaintIcon scales them down.
bool WriteIcon(const std::string& fileName, int size) {
  return picgen::WritePng(
      fileName, picgen::PaintIcon(size, picgen::PaintSunset(), picgen::PaintNight()), size, size);
}

}  // namespace

// Exits with 0 on success, 1 when the output could not be written and 2 for wrong arguments.
int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "--icon") {
    // Text that does not start with a number becomes 0, which the range check below refuses.
    const int size = std::atoi(argv[2]);
    if (size < 1 || size > LargestIcon) {
      std::fprintf(stderr, "picgen: icon size %s is not 1..%d\n", argv[2], LargestIcon);
      return 2;
    }
    if (WriteIcon(argv[3], size)) return 0;
  } else if (argc == 2) {
    if (WritePictures(argv[1])) return 0;
  } else {
    std::fprintf(stderr, "usage: picgen OUTPUT_DIR | picgen --icon SIZE FILE.png\n");
    return 2;
  }
  // In both forms the last argument is the output, a folder or an icon file.
  std::fprintf(stderr, "picgen: cannot write %s\n", argv[argc - 1]);
  return 1;
}
