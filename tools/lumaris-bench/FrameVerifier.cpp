/*
 * Checks what a frame left behind against a result computed independently from the two picture
 * files. Before copies the method's result, the frame is drawn, and After reads the result again
 * and compares it with the expected one for that level. Both go through ReadResult, which reads
 * the blend surface for "DDraw" and the blend bitmap otherwise. Differences are added up in
 * Counted rather than raised, so one bad frame doesn't end a run.
 */
#include "FrameVerifier.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "Gdi.h"
#include "JpegDecoder.h"
#include "LumarisU.h"

namespace {

std::vector<std::uint8_t> ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + name);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The returned view points into the caller's `pixels`, which must therefore outlive it and not be
// resized.
PictureView Decode(const std::string& name, std::vector<std::uint8_t>& pixels) {
  const jpeg::DecodedPicture picture = jpeg::DecodeJpeg(ReadFile(name), {});
  if (picture.BitCount != 24) throw std::runtime_error(name + " is not a colour picture");
  pixels = picture.Pixels;
  return {pixels.data(), picture.Width, picture.Height, picture.Pitch};
}

// Sixteen bits alone don't settle the layout: a red mask of 0xF800 means 5-6-5, and any other mask
// is taken as 5-5-5. Other depths give no layout, so the frame goes unchecked.
std::optional<ResultLayout> SurfaceLayout(const DDPIXELFORMAT& format) {
  switch (format.dwRGBBitCount) {
    case 32:
      return ResultLayout::Bgrx32;
    case 24:
      return ResultLayout::Bgr24;
    case 15:
    case 16:
      return format.dwRBitMask == 0xF800 ? ResultLayout::Rgb565 : ResultLayout::Rgb555;
    default:
      return std::nullopt;
  }
}

}  // namespace

DecodedPictures DecodePictures(const std::string& folder) {
  DecodedPictures pictures;
  pictures.Pic1 = Decode(folder + "Velkora1.jpg", pictures.Pixels1);
  pictures.Pic2 = Decode(folder + "k&t.jpg", pictures.Pixels2);
  return pictures;
}

FrameVerifier::FrameVerifier(TForm1& form, const std::string& method,
                             const DecodedPictures& pictures)
    : Form(form), Method(method), Pictures(pictures) {}

void FrameVerifier::Before() {
  Previous = ReadResult();
}

// Needs a fresh Before for each frame, because the expected image starts from what was there
// previously and Previous isn't updated here.
void FrameVerifier::After(int level) {
  const std::optional<ResultImage> result = ReadResult();
  if (!Previous || !result) {
    // Only the first reason is kept, and such a frame isn't counted in Frames, so a count of zero
    // differences covers just the frames that were read.
    if (Counted.Unchecked.empty()) Counted.Unchecked = "the result could not be read";
    return;
  }
  // The methods differ in what they do where picture 2 doesn't reach, so the expectation has to
  // follow the method.
  const OutsidePicture2 outside =
      Method == "Pixel" ? OutsidePicture2::BlendsTowardWhite : OutsidePicture2::KeepsBefore;
  const ResultImage expected =
      ExpectedResult(Pictures.Pic1, Pictures.Pic2, *Previous, level, outside);
  const ResultDifference difference = CompareResults(expected, *result);
  ++Counted.Frames;
  if (difference.Pixels == 0) return;
  ++Counted.FramesDiffering;
  Counted.DifferingPixels += difference.Pixels;
  if (Counted.First.empty())
    Counted.First = "level " + std::to_string(level) + ", " + difference.First;
}

std::optional<ResultImage> FrameVerifier::ReadResult() {
  if (Method == "DDraw") return ReadSurface();
  BitmapView view;
  // The copy below assumes three bytes per pixel, so a bitmap of another depth counts as
  // unreadable.
  if (!Form.PicBlend || !GetBitmapView(Form.PicBlend->Handle(), &view) || view.BitCount != 24)
    return std::nullopt;
  return CopyResult(ResultLayout::Bgr24, view.Bits, view.Width, view.Height, view.Pitch);
}

// Locks the blend surface through the form's own description, as a frame does, and copies it.
std::optional<ResultImage> FrameVerifier::ReadSurface() {
  if (!Form.Surface1 || !Form.Surface2 || !Form.SurfaceBlend) return std::nullopt;
  const std::optional<ResultLayout> layout = SurfaceLayout(Form.DescBlend.ddpfPixelFormat);
  if (!layout) return std::nullopt;
  // Lock fills in a local copy, which leaves the form's own description as it was.
  DDSURFACEDESC desc = Form.DescBlend;
  if (FAILED(Form.SurfaceBlend->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr))) return std::nullopt;
  // The pixels are copied before Unlock, since the surface's address is valid only while it is
  // locked.
  ResultImage image =
      CopyResult(*layout, static_cast<const std::uint8_t*>(desc.lpSurface),
                 static_cast<int>(desc.dwWidth), static_cast<int>(desc.dwHeight), desc.lPitch);
  Form.SurfaceBlend->Unlock(nullptr);
  return image;
}
