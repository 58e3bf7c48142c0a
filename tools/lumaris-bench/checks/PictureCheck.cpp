/*
 * Chooses the file for each picture of a run and tries it by reading and decoding the whole of it.
 * PictureProblem throws the decoded picture away: what counts is whether decoding succeeds and,
 * for verify, whether it gives 24 bits. Each failure becomes one line that begins with the role
 * and file from PictureOfRun.
 */
#include "PictureCheck.h"

#include <fstream>
#include <iterator>
#include <new>
#include <vector>

#include "BenchOptions.h"
#include "JpegDecoder.h"
#include "ProgramFolder.h"
#include "TApplication.h"

RunPicture PictureOfRun(const BenchOptions& options, int which) {
  const std::string& given = which == 1 ? options.Pic1 : options.Pic2;
  if (!given.empty()) return {which == 1 ? "--pic1" : "--pic2", given};
  // The name is appended without a separator, so the folder must end in one; an unknown folder
  // leaves the bare file name.
  const std::string folder = ProgramFolder().value_or(std::string());
  return {which == 1 ? "picture 1" : "picture 2",
          folder + (which == 1 ? "Velkora1.jpg" : "k&t.jpg")};
}

// Decoded as the program decodes it, so that the same files fail with the program's own message.
std::string PictureProblem(const RunPicture& picture, bool verify) {
  const std::string name = picture.Role + " '" + picture.File + "'";
  std::ifstream in(picture.File, std::ios::binary);
  if (!in) return name + " cannot be read";
  const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in),
                                       std::istreambuf_iterator<char>()};
  try {
    const jpeg::DecodedPicture decoded = jpeg::DecodeJpeg(file, {});
    if (verify && decoded.BitCount != 24)
      return name + " is greyscale, and --verify checks colour pictures only";
  } catch (const std::bad_alloc&) {
    return name + " is too large for the program to load: \"Out of memory.\"";
  } catch (const std::exception& error) {
    return name + " is not a picture the program can load: \"" + WithFullStop(error.what()) + "\"";
  }
  return {};
}
