#pragma once
// The jpeg layer (src/jpeg): decoding JPEG files on libjpeg-turbo. It may include the standard
// library and, in its sources only, libjpeg; this header keeps libjpeg from those who include it.
// It never includes another layer of the program, nor Qt.
//
// JPEG decoding on libjpeg-turbo's classic API. In the program libjpeg lives here and nowhere
// else; the encoder, which only the picture generator and tests need, lives beside the generator
// (tools/picgen/EncodeJpeg.h) and shares this layer's error guard.
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace jpeg {

// A decoder error with its message code in the classic numbering (the start-of-image marker
// missing is 52, input empty from the start 41). Its text, "JPEG error #<code>", is the one the
// component library shows.
class JpegError : public std::runtime_error {
 public:
  explicit JpegError(int code);
  int Code() const { return CodeValue; }

 private:
  int CodeValue;
};

// The classic number (libjpeg, interface 61) of the message that the library numbers
// `libraryCode`: the number of the message with the same name. A message the classic library
// doesn't have gets a number after the classic list.
int ClassicErrorCode(int libraryCode);
// The names of the library's messages (JERR_NO_SOI, ...), indexed by the library's code.
std::vector<std::string> LibraryMessageNames();

// The most bytes that one picture may take: the file held in memory, the decoded rows and
// libjpeg's whole-image buffers alike. It is the largest bitmap the bitmap store can hold, whose
// sizes are ints as in the original's 32-bit process, so that whatever the decoder lets through
// the bitmap store can take. A picture that needs more fails at once as out of memory
// (std::bad_alloc), before anything is read, decoded or allocated for it.
inline constexpr std::uint64_t MaxPictureBytes = INT_MAX;

struct JpegHeader {
  int Width = 0;
  int Height = 0;
  int Components = 0;  // 1 for greyscale
  bool Progressive = false;
};

struct PaletteEntry {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
};

// A decoded picture, top-down rows Pitch bytes apart: 24 bits as blue, green, red, or 8 bits as
// indices into Palette.
struct DecodedPicture {
  int Width = 0;
  int Height = 0;
  int BitCount = 24;
  int Pitch = 0;
  std::vector<PaletteEntry> Palette;
  std::vector<std::uint8_t> Pixels;
};

struct DecodeOptions {
  // Quantize a colour picture to at most this many colours in 8 bits (0: keep 24 bits). A
  // greyscale picture always decodes to 8 bits with a grey palette.
  int QuantizeColours = 0;
};

// Parses the header of a whole file held in memory; raises JpegError.
JpegHeader ReadJpegHeader(const std::vector<std::uint8_t>& file);
// Decodes the whole picture at full size with the default transform and smoothing; warnings (a
// file cut off in its picture data) are not errors. Raises JpegError.
DecodedPicture DecodeJpeg(const std::vector<std::uint8_t>& file, const DecodeOptions& options);

}  // namespace jpeg
