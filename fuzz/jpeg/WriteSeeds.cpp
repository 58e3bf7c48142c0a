// Writes the seed corpus of fuzz-jpeg: tiny files of every kind the decoder distinguishes.
// Usage: jpeg-fuzz-seeds FOLDER
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "EncodeJpeg.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Three bytes per pixel, row by row from the top. The casts keep the low eight bits: at x = 9, y =
// 0 the third value is 288 and is stored as 32.
Bytes Pattern(int width, int height) {
  Bytes rgb;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      rgb.push_back(static_cast<std::uint8_t>(x * 16));
      rgb.push_back(static_cast<std::uint8_t>(y * 16));
      rgb.push_back(static_cast<std::uint8_t>((x ^ y) * 32));
    }
  }
  return rgb;
}

Bytes Encode(int width, int height, bool progressive, bool greyscale) {
  return jpeg::EncodeJpeg(Pattern(width, height), width, height, 75, progressive, greyscale);
}

// A file that can't be opened leaves the stream failed, so the write does nothing and the result
// is false.
bool Write(const std::string& file, const Bytes& data) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: jpeg-fuzz-seeds FOLDER\n");
    return 2;
  }
  // The folder must exist already, since opening a file creates no directories.
  const std::string folder = std::string(argv[1]) + "/";
  const Bytes colour = Encode(16, 16, false, false);
  // Keeps the first three quarters, rounded down: 1001 bytes would leave 750.
  const Bytes cut(colour.begin(),
                  colour.begin() + static_cast<std::ptrdiff_t>(colour.size() * 3 / 4));
  // The chain stops at the first failure, and files written before it stay. The 13x7 and 9x9
  // pictures have sides that aren't multiples of 8, JPEG's block size.
  const bool written = Write(folder + "colour.jpg", colour) &&
                       Write(folder + "odd-size.jpg", Encode(13, 7, false, false)) &&
                       Write(folder + "grey.jpg", Encode(16, 8, false, true)) &&
                       Write(folder + "progressive.jpg", Encode(16, 16, true, false)) &&
                       Write(folder + "progressive-grey.jpg", Encode(9, 9, true, true)) &&
                       Write(folder + "cut-in-data.jpg", cut);
  if (!written) {
    std::fprintf(stderr, "jpeg-fuzz-seeds: cannot write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
