/*
 * Verifies drawn frames against the blend rule, with the pictures decoded separately from the
 * form. The caller decodes them once, then brackets each frame with Before and After. The expected
 * image is built from the two pictures, the earlier result and the level, and mismatches are
 * tallied in Counted. Reading the result is left to ReadMethodResult, so the comparison itself
 * doesn't depend on where a method draws.
 */
#include "FrameVerifier.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "JpegDecoder.h"
#include "MethodResult.h"
#include "RenderMethods.h"

namespace {

// `name` is the path opened and `shown` the name put in the message, since the file may be a copy
// in a temporary folder.
std::vector<std::uint8_t> ReadFile(const std::string& name, const std::string& shown) {
  std::ifstream in(name, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + shown);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

PictureView Decode(const std::string& name, const std::string& shown,
                   std::vector<std::uint8_t>& pixels) {
  const jpeg::DecodedPicture picture = jpeg::DecodeJpeg(ReadFile(name, shown), {});
  if (picture.BitCount != 24) throw std::runtime_error(shown + " is not a colour picture");
  // The pixels move into the caller's storage first, because the view returned below only points
  // at them and `picture` ends with this function.
  pixels = picture.Pixels;
  return {pixels.data(), picture.Width, picture.Height, picture.Pitch};
}

}  // namespace

DecodedPictures DecodePictures(const std::string& folder, const PictureNames& shown) {
  DecodedPictures pictures;
  pictures.Pic1 = Decode(folder + "Velkora1.jpg", shown.Pic1, pictures.Pixels1);
  pictures.Pic2 = Decode(folder + "k&t.jpg", shown.Pic2, pictures.Pixels2);
  return pictures;
}

// Holds references to the form and the pictures, so both must outlive the verifier.
FrameVerifier::FrameVerifier(TForm1& form, const std::string& method,
                             const DecodedPictures& pictures)
    : Form(form), Method(method), Pictures(pictures) {}

void FrameVerifier::Before() {
  Previous = ReadResult();
}

// Call once after each frame that had its own Before; an older snapshot would give wrong
// expectations for pixels the frame leaves alone.
void FrameVerifier::After(int level) {
  const std::optional<ResultImage> result = ReadResult();
  if (!Previous || !result) {
    // An unreadable result before or after the frame leaves all the frame counters unchanged.
    if (Counted.Unchecked.empty()) Counted.Unchecked = "the result could not be read";
    return;
  }
  const TRenderMethodEntry* entry = RenderMethodNamed(Method);
  // A name without an entry is treated like the methods that leave the area outside picture 2
  // alone.
  const OutsidePicture2 outside = entry && entry->Method == TRenderMethod::Pixel
                                      ? OutsidePicture2::BlendsTowardWhite
                                      : OutsidePicture2::KeepsBefore;
  const ResultImage expected =
      ExpectedResult(Pictures.Pic1, Pictures.Pic2, *Previous, level, outside);
  const ResultDifference difference = CompareResults(expected, *result);
  ++Counted.Frames;
  if (difference.Pixels == 0) return;
  ++Counted.FramesDiffering;
  Counted.DifferingPixels += difference.Pixels;
  // Keeps the earliest difference only, as a starting point for looking into a failure, while the
  // counters cover all of them.
  if (Counted.First.empty())
    Counted.First = "level " + std::to_string(level) + ", " + difference.First;
}

std::optional<ResultImage> FrameVerifier::ReadResult() {
  return ReadMethodResult(Form, Method);
}
