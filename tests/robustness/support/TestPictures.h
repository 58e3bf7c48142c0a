#pragma once
// Small JPEG files made by the tests themselves, whole, cut short or with a patched header.
#include <cstdint>
#include <vector>

#include "JpegEdits.h"
#include "LumarisFixture.h"

using jpegedit::Bytes;

// A JPEG of the pattern at the best quality; greyscale takes the red channel.
Bytes JpegOf(int width, int height, const PixelFunction& pixel, bool progressive = false,
             bool greyscale = false);

using jpegedit::ClaimingSize;
using jpegedit::CutInHeader;
using jpegedit::CutInPictureData;

// An 8x4 picture in CMYK (four components, Adobe marker), which EncodeJpeg can't make.
Bytes CmykJpeg();
