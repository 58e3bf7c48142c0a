#include <new>

#include "Decompressor.h"
#include "JpegDecoder.h"

namespace jpeg {

namespace {

// Colours an 8-bit result gets from a greyscale file when the caller asks for no quantizing;
// the original's decoder quantized every 8-bit result to this many.
constexpr int GreyscaleColours = 236;

void Start(void* context) {
  jpeg_start_decompress(static_cast<jpeg_decompress_struct*>(context));
}

struct RowsStep {
  jpeg_decompress_struct* Info;
  std::uint8_t* Pixels;
  std::size_t Pitch;
};

void ReadRowsAndFinish(void* context) {
  const auto& step = *static_cast<RowsStep*>(context);
  while (step.Info->output_scanline < step.Info->output_height) {
    JSAMPROW row = step.Pixels + step.Info->output_scanline * step.Pitch;
    jpeg_read_scanlines(step.Info, &row, 1);
  }
  jpeg_finish_decompress(step.Info);
}

// Everything else stays at the library's defaults: full size, the accurate integer transform,
// fancy upsampling, Floyd-Steinberg dithering and the two-pass quantizer (which libjpeg replaces
// by its one-pass quantizer for a single component).
void ChooseOutput(jpeg_decompress_struct& info, const DecodeOptions& options) {
  if (info.num_components == 1) {
    info.quantize_colors = TRUE;
    info.desired_number_of_colors =
        options.QuantizeColours > 0 ? options.QuantizeColours : GreyscaleColours;
  } else if (options.QuantizeColours > 0) {
    info.out_color_space = JCS_RGB;  // the colour map's rows are then red, green, blue
    info.quantize_colors = TRUE;
    info.desired_number_of_colors = options.QuantizeColours;
  } else {
    info.out_color_space = JCS_EXT_BGR;  // the bitmap's byte order, without a swap afterwards
  }
}

std::vector<PaletteEntry> PaletteOf(const jpeg_decompress_struct& info) {
  std::vector<PaletteEntry> palette;
  if (!info.quantize_colors || info.colormap == nullptr) return palette;
  const bool grey = info.out_color_components == 1;
  for (int i = 0; i < info.actual_number_of_colors; ++i) {
    const JSAMPLE red = info.colormap[0][i];
    palette.push_back(grey ? PaletteEntry{red, red, red}
                           : PaletteEntry{red, info.colormap[1][i], info.colormap[2][i]});
  }
  return palette;
}

}  // namespace

DecodedPicture DecodeJpeg(const std::vector<std::uint8_t>& file, const DecodeOptions& options) {
  Decompressor decompressor(file);
  jpeg_decompress_struct& info = decompressor.Codec();
  ChooseOutput(info, options);
  decompressor.Run(Start, &info);

  const std::uint64_t rowBytes = std::uint64_t{info.output_width} * info.output_components;
  const std::uint64_t pitch = (rowBytes + 3) / 4 * 4;
  if (pitch * info.output_height > MaxPictureBytes) throw std::bad_alloc();

  DecodedPicture picture;
  picture.Width = static_cast<int>(info.output_width);
  picture.Height = static_cast<int>(info.output_height);
  picture.BitCount = 8 * info.output_components;
  picture.Pitch = static_cast<int>(pitch);
  picture.Palette = PaletteOf(info);
  picture.Pixels.resize(static_cast<std::size_t>(pitch * info.output_height));
  RowsStep rows{&info, picture.Pixels.data(), static_cast<std::size_t>(pitch)};
  decompressor.Run(ReadRowsAndFinish, &rows);
  return picture;
}

}  // namespace jpeg
