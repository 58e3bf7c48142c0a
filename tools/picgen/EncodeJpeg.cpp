/*
 * Compresses a buffer of RGB rows into a JPEG held in memory. EncodeJpeg checks the buffer's size,
 * runs Compress through RunGuarded and turns any code other than 0 into a JpegError. The two share
 * an EncodeStep, which carries the input and settings in and libjpeg's output buffer back.
 */
#include "EncodeJpeg.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "JpegDecoder.h"
#include "JpegGuard.h"

namespace jpeg {

namespace {

// Compress receives a single untyped pointer, so all it needs and yields travels in this struct.
struct EncodeStep {
  jpeg_compress_struct* Info;
  const std::uint8_t* Rgb;
  int Width;
  int Height;
  int Quality;
  bool Progressive;
  bool Greyscale;
  unsigned char* Output;  // malloc'ed by libjpeg's memory destination; the caller frees it
  unsigned long OutputSize;
};

void Compress(void* context) {
  auto& step = *static_cast<EncodeStep*>(context);
  jpeg_compress_struct* info = step.Info;
  jpeg_create_compress(info);
  jpeg_mem_dest(info, &step.Output, &step.OutputSize);
  info->image_width = static_cast<JDIMENSION>(step.Width);
  info->image_height = static_cast<JDIMENSION>(step.Height);
  info->input_components = 3;
  info->in_color_space = JCS_RGB;
  // Needs in_color_space to be set, and must come before the calls below, because it resets colour
  // space, quality and scan script to their defaults.
  jpeg_set_defaults(info);
  // The input stays red, green, blue; libjpeg keeps only the luminance of each pixel.
  if (step.Greyscale) jpeg_set_colorspace(info, JCS_GRAYSCALE);
  jpeg_set_quality(info, step.Quality, TRUE);
  // Comes after the colour space is settled, since the scan script depends on the number of
  // components.
  if (step.Progressive) jpeg_simple_progression(info);
  jpeg_start_compress(info, TRUE);
  const auto rowBytes = static_cast<std::size_t>(step.Width) * 3;
  while (info->next_scanline < info->image_height) {
    // libjpeg's rows are non-const, but compression only reads them.
    JSAMPROW row = const_cast<std::uint8_t*>(step.Rgb) + info->next_scanline * rowBytes;
    jpeg_write_scanlines(info, &row, 1);
  }
  jpeg_finish_compress(info);
}

struct FreeDeleter {
  void operator()(unsigned char* block) const { std::free(block); }
};

}  // namespace

std::vector<std::uint8_t> EncodeJpeg(const std::vector<std::uint8_t>& rgb, int width, int height,
                                     int quality, bool progressive, bool greyscale) {
  // The product is formed in 64 bits because it can exceed an int; a 2 x 2 picture needs 12 bytes.
  if (width <= 0 || height <= 0 ||
      rgb.size() < static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 3) {
    throw std::invalid_argument("EncodeJpeg: fewer pixels than width x height");
  }
  GuardedErrors errors{};
  jpeg_compress_struct info{};
  info.err = PrepareGuardedErrors(errors);
  EncodeStep step{&info, rgb.data(), width, height, quality, progressive, greyscale, nullptr, 0};
  const int code = RunGuarded(errors, Compress, &step);
  const std::unique_ptr<unsigned char, FreeDeleter> output(step.Output);
  // Reached after a failure too, so libjpeg's working memory is released before the throw.
  jpeg_destroy_compress(&info);
  if (code != 0) throw JpegError(ClassicErrorCode(code));
  return std::vector<std::uint8_t>(output.get(), output.get() + step.OutputSize);
}

}  // namespace jpeg
