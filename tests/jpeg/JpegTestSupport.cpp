/*
 * Makes the input pictures for the JPEG tests and brings two decoders' results into one form for
 * comparison. PatternRgb feeds the project's encoder through PatternJpeg. DecodeWithDjpeg runs the
 * external program on a file in the scratch folder and reads back its PNM output, while AsRgb
 * unpacks the project's own decoded buffer. Both end as unpadded rows of red, green and blue.
 */
#include "JpegTestSupport.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "EncodeJpeg.h"

namespace jpegtest {

namespace {

// Reads a binary PPM (P6) or PGM (P5) with a maximum of 255.
RgbPicture ReadPnm(const Bytes& file) {
  std::istringstream in(std::string(file.begin(), file.end()));
  std::string magic;
  int maximum = 0;
  RgbPicture picture;
  in >> magic >> picture.Width >> picture.Height >> maximum;
  // A single whitespace byte separates the header from the samples. Skipping more could swallow
  // samples whose values happen to look like whitespace.
  in.get();
  if ((magic != "P6" && magic != "P5") || maximum != 255) {
    throw std::runtime_error("djpeg wrote no 8-bit PNM: " + magic);
  }
  const std::size_t pixels = static_cast<std::size_t>(picture.Width) * picture.Height;
  const std::size_t channels = magic == "P6" ? 3 : 1;
  Bytes samples(pixels * channels);
  in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size()));
  if (static_cast<std::size_t>(in.gcount()) != samples.size()) {
    throw std::runtime_error("djpeg's PNM is short");
  }
  for (std::size_t i = 0; i < pixels; ++i) {
    // For P6, c % 3 picks the three samples in turn; for P5, c % 1 is 0, so the one grey sample is
    // written three times.
    for (int c = 0; c < 3; ++c) picture.Rgb.push_back(samples[i * channels + c % channels]);
  }
  return picture;
}

}  // namespace

Bytes PatternRgb(int width, int height) {
  Bytes rgb;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Compares x / width with y / height without dividing: the side above the diagonal gets the
      // texture, the other the slow ramp.
      const bool edge = x * height > y * width;
      // The max keeps a picture one pixel wide from dividing by zero; its red is then 0. Otherwise
      // red runs from 0 to 255 across the row.
      rgb.push_back(static_cast<std::uint8_t>(255 * x / std::max(1, width - 1)));
      rgb.push_back(static_cast<std::uint8_t>(edge ? 40 + (x * y) % 37 : 200 - y % 50));
      // The division comes before the XOR, which flips the bit of value 8 in alternate bands of
      // eight columns.
      rgb.push_back(static_cast<std::uint8_t>(255 * y / std::max(1, height - 1) ^ (x & 8)));
    }
  }
  return rgb;
}

Bytes PatternJpeg(int width, int height, bool progressive, bool greyscale) {
  return jpeg::EncodeJpeg(PatternRgb(width, height), width, height, 85, progressive, greyscale);
}

Bytes ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that can't be opened gives an empty buffer, not an error, so callers have to check for
  // it where that matters.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

RgbPicture DecodeWithDjpeg(const TempFolder& scratch, const Bytes& jpeg, int colours) {
  const std::filesystem::path input = scratch.Write("input.jpg", jpeg);
  const std::filesystem::path output = std::filesystem::path(scratch.Path()) / "output.pnm";
  // Removes the picture of an earlier call, so that it can't be taken for the result of this one.
  std::filesystem::remove(output);
  const std::string options = colours > 0 ? "-colors " + std::to_string(colours) + " " : "";
  const std::string command = "/usr/bin/djpeg " + options + "-pnm -outfile '" + output.string() +
                              "' '" + input.string() + "' 2>/dev/null";
  // djpeg exits with 2 after a warning, such as data that ends early, and still writes the
  // picture.
  const int status = std::system(command.c_str());
  if (status == -1 || !WIFEXITED(status) ||
      (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 2)) {
    throw std::runtime_error("djpeg failed: " + command);
  }
  return ReadPnm(ReadFile(output));
}

RgbPicture AsRgb(const jpeg::DecodedPicture& picture) {
  RgbPicture result{picture.Width, picture.Height, {}};
  for (int y = 0; y < picture.Height; ++y) {
    // Steps by the pitch and reads just Width pixels, which leaves out the padding. The product is
    // widened first so that a large picture doesn't overflow int.
    const std::uint8_t* row = picture.Pixels.data() + static_cast<std::size_t>(y) * picture.Pitch;
    for (int x = 0; x < picture.Width; ++x) {
      if (picture.BitCount == 24) {
        result.Rgb.insert(result.Rgb.end(), {row[3 * x + 2], row[3 * x + 1], row[3 * x]});
      } else {
        // at() throws on a pixel whose index lies outside the palette.
        const jpeg::PaletteEntry& entry = picture.Palette.at(row[x]);
        result.Rgb.insert(result.Rgb.end(), {entry.Red, entry.Green, entry.Blue});
      }
    }
  }
  return result;
}

}  // namespace jpegtest
