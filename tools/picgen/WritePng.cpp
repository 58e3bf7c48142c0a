#include "WritePng.h"

#include <png.h>

namespace picgen {

bool WritePng(const std::string& fileName, const std::vector<std::uint8_t>& rgba, int width,
              int height) {
  // libpng's simplified interface reports errors through its return value and needs no setjmp.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  const bool written =
      png_image_write_to_file(&image, fileName.c_str(), 0, rgba.data(), width * 4, nullptr) != 0;
  png_image_free(&image);
  return written;
}

}  // namespace picgen
