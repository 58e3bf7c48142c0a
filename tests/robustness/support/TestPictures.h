#pragma once
// Small JPEG files made by the tests themselves, whole, cut short or with a patched header.
#include <cstdint>
#include <vector>

#include "LumarisFixture.h"

using Bytes = std::vector<std::uint8_t>;

// A JPEG of the pattern at the best quality; greyscale takes the red channel.
Bytes JpegOf(int width, int height, const PixelFunction& pixel, bool progressive = false,
             bool greyscale = false);
// The first bytes only, ending inside the quantization table: the header is incomplete.
Bytes CutInHeader(const Bytes& jpeg);
// The header whole and half of the entropy-coded data behind the start of scan.
Bytes CutInPictureData(const Bytes& jpeg);
// An 8x4 picture in CMYK (four components, Adobe marker), which EncodeJpeg can't make.
Bytes CmykJpeg();
// The same file with its frame header claiming another size.
Bytes ClaimingSize(const Bytes& jpeg, int width, int height);
