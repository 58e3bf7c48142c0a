/*
 * Copies the picture's size, component count and progressive flag out of a Decompressor's codec
 * into plain values, which stay valid once the Decompressor is gone.
 */
#include "Decompressor.h"
#include "JpegDecoder.h"

namespace jpeg {

JpegHeader ReadJpegHeader(const std::vector<std::uint8_t>& file) {
  Decompressor decompressor(file);
  const jpeg_decompress_struct& info = decompressor.Codec();
  JpegHeader header;
  header.Width = static_cast<int>(info.image_width);
  header.Height = static_cast<int>(info.image_height);
  header.Components = info.num_components;
  header.Progressive = info.progressive_mode != FALSE;
  return header;
}

}  // namespace jpeg
