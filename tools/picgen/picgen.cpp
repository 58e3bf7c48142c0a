// Writes the program's two pictures into a folder: picgen OUTPUT_DIR.
#include <cstdio>
#include <fstream>
#include <string>

#include "JpegDecoder.h"
#include "Scenes.h"

namespace {

constexpr int Quality = 90;

bool WritePicture(const std::string& fileName, const picgen::Canvas& canvas) {
  const std::vector<std::uint8_t> file =
      jpeg::EncodeJpeg(canvas.ToRgb(), canvas.Width(), canvas.Height(), Quality);
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: picgen OUTPUT_DIR\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  if (!WritePicture(folder + "Velkora1.jpg", picgen::PaintSunset()) ||
      !WritePicture(folder + "k&t.jpg", picgen::PaintNight())) {
    std::fprintf(stderr, "picgen: cannot write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
