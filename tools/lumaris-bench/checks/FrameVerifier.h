#pragma once
// --verify: after a frame, untimed, the result the method left (the blend bitmap for "Pixel" and
// "DIBits", the blend surface for "DDraw") against the blend rule computed here from the two
// picture files, decoded again, in the format the result is held in; and what the window system
// was handed at the picture's place against that result.
#include <optional>
#include <string>

#include "ResultCheck.h"

class TForm1;

// The two picture files, decoded by the tool itself, as the program decodes them.
struct DecodedPictures {
  std::vector<std::uint8_t> Pixels1, Pixels2;
  PictureView Pic1, Pic2;
};
// The files as the user named them, for messages about the copies in a picture folder.
struct PictureNames {
  std::string Pic1, Pic2;
};
// Decodes the two pictures of `folder`. Raises std::runtime_error when a file can't be read or
// decoded, or is not a colour picture, naming the file by `shown`.
DecodedPictures DecodePictures(const std::string& folder, const PictureNames& shown);

struct VerifyCount {
  int Frames = 0;                 // frames checked
  int FramesDiffering = 0;        // of those, frames with any differing pixel
  long long DifferingPixels = 0;  // over all frames checked
  std::string First;              // the first difference: level, place and values
  std::string Unchecked;          // why the method's result could not be read; empty if read
  // Frames whose pixels handed to the window system could not be read, and why the first was not
  // (the X path keeps no whole buffer; the window was not yet shown).
  int FramesUncheckedHanded = 0;
  std::string UncheckedHanded;
};

class FrameVerifier {
 public:
  FrameVerifier(TForm1& form, const std::string& method, const DecodedPictures& pictures);
  // Reads the result before the frame, for what the frame must leave untouched.
  void Before();
  // Compares the result after the frame at `level`.
  void After(int level);
  const VerifyCount& Count() const { return Counted; }

 private:
  std::optional<ResultImage> ReadResult();
  ResultDifference CompareWithHanded(const ResultImage& result);

  TForm1& Form;
  std::string Method;
  const DecodedPictures& Pictures;
  std::optional<ResultImage> Previous;
  VerifyCount Counted;
};
