/*
 * Checks a method's frames against an expected image computed from the two decoded pictures, and
 * against the pixels handed to the window system. For each frame the caller runs Before, draws,
 * then runs After, which adds both comparisons to one running count. Before's reading matters
 * because the expected image takes the pixels a frame must not touch from it. The verifier keeps
 * references to the form and the decoded pictures, so both must outlive it.
 */
#include "FrameVerifier.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "Display.h"
#include "HandedCheck.h"
#include "JpegDecoder.h"
#include "LumarisU.h"
#include "MethodResult.h"
#include "RenderMethods.h"

namespace {

std::vector<std::uint8_t> ReadFile(const std::string& name, const std::string& shown) {
  std::ifstream in(name, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + shown);
  // An empty file gives an empty vector here and is left for the decoder to judge.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

PictureView Decode(const std::string& name, const std::string& shown,
                   std::vector<std::uint8_t>& pixels) {
  const jpeg::DecodedPicture picture = jpeg::DecodeJpeg(ReadFile(name, shown), {});
  if (picture.BitCount != 24) throw std::runtime_error(shown + " is not a colour picture");
  // The view must point into the caller's buffer, because the decoded picture ends with this
  // function.
  pixels = picture.Pixels;
  return {pixels.data(), picture.Width, picture.Height, picture.Pitch};
}

}  // namespace

// The views in the returned object point into its own pixel vectors. Moving it keeps them valid,
// but a copy's views would still point at the original's pixels.
DecodedPictures DecodePictures(const std::string& folder, const PictureNames& shown) {
  DecodedPictures pictures;
  pictures.Pic1 = Decode(folder + "Velkora1.jpg", shown.Pic1, pictures.Pixels1);
  pictures.Pic2 = Decode(folder + "k&t.jpg", shown.Pic2, pictures.Pixels2);
  return pictures;
}

FrameVerifier::FrameVerifier(TForm1& form, const std::string& method,
                             const DecodedPictures& pictures)
    : Form(form), Method(method), Pictures(pictures) {}

void FrameVerifier::Before() {
  Previous = ReadResult();
}

void FrameVerifier::After(int level) {
  const std::optional<ResultImage> result = ReadResult();
  // Such a frame is not counted in Frames, and only the first failure sets the reason.
  if (!Previous || !result) {
    if (Counted.Unchecked.empty()) Counted.Unchecked = "the result could not be read";
    return;
  }
  const TRenderMethodEntry* entry = RenderMethodNamed(Method);
  // A method name without an entry is treated like the methods that keep the earlier pixels.
  const OutsidePicture2 outside = entry && entry->Method == TRenderMethod::Pixel
                                      ? OutsidePicture2::BlendsTowardWhite
                                      : OutsidePicture2::KeepsBefore;
  const ResultImage expected =
      ExpectedResult(Pictures.Pic1, Pictures.Pic2, *Previous, level, outside);
  ResultDifference difference = CompareResults(expected, *result);
  const ResultDifference handed = CompareWithHanded(*result);
  ++Counted.Frames;
  if (difference.Pixels == 0 && handed.Pixels == 0) return;
  ++Counted.FramesDiffering;
  // Both checks add up: 3 wrong result pixels and 2 wrong handed ones count as 5, yet as one
  // differing frame. The description kept is the result's own difference when there is one, else
  // the handed one.
  Counted.DifferingPixels += difference.Pixels + handed.Pixels;
  if (Counted.First.empty())
    Counted.First =
        "level " + std::to_string(level) + ", " + (difference.Pixels ? difference : handed).First;
}

// The window shows the result at the picture's place once the frame has drawn it there.
ResultDifference FrameVerifier::CompareWithHanded(const ResultImage& result) {
  const RECT place{0, TForm1::PictureTop, result.Width, TForm1::PictureTop + result.Height};
  const PixelFormat& format = Display::Current().Format();
  const THandedPixels handed =
      format.Palettized
          ? THandedPixels{0,
                          0,
                          1,
                          {},
                          "a palette display shows the picture in its palette's colours"}
          : Form.HandedPixels(place);
  // Only the first reason is kept. The empty difference returned has no differing pixels, so After
  // judges this frame by the method's result alone.
  if (handed.Argb.empty()) {
    if (Counted.FramesUncheckedHanded++ == 0) Counted.UncheckedHanded = handed.Unread;
    return {};
  }
  // Any format other than the two packed ones is compared with all eight bits of each channel.
  const ResultLayout display = format == PixelFormat::Rgb565()   ? ResultLayout::Rgb565
                               : format == PixelFormat::Rgb555() ? ResultLayout::Rgb555
                                                                 : ResultLayout::Bgrx32;
  return CompareHanded(result, {handed.Argb.data(), handed.Width, handed.Height, handed.Scale},
                       display);
}

std::optional<ResultImage> FrameVerifier::ReadResult() {
  return ReadMethodResult(Form, Method);
}
