// Broken, unusual and mismatched picture files on the real form: what the user is told at start,
// and a fade with every method on what was loaded, with nothing read or written out of bounds
// (the sanitizer build checks that) and no surface left locked.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "DDrawLeftovers.h"
#include "DDrawTestHooks.h"
#include "FadeEveryMethod.h"
#include "JpegDecoder.h"
#include "LumarisFixture.h"
#include "TestPictures.h"

namespace {

using Writer = std::function<void(const TempFolder&)>;

// One row of the table: Write fills the folder before the form exists, and the remaining fields
// are compared in the order in which the test reaches them, first what the start shows and loads,
// then what the fades show and leave.
struct PictureCase {
  std::string Name;
  Writer Write;
  // What the user sees at start; "{folder}" stands for the pictures' folder.
  std::vector<std::string> StartMessages;
  // Compared with BitsOf, so a colour JPEG gives 24 and a grey one 8.
  int Pic1Bits;  // 0: not loaded
  int Pic2Bits;
  std::vector<std::string> ListAtStart;
  // Boxes shown during each method's fade; a method missing here shows none.
  std::map<TRenderMethod, MessageRuns> FadeMessages;
  // Differs from ListAtStart in one row only: with a grey picture 1 and a colour picture 2,
  // "DIBits" is gone once the fades have run.
  std::vector<std::string> ListAfterFades;
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const PictureCase& c, std::ostream* out) {
  *out << c.Name;
}

// Compared as whole vectors, so the order of the entries counts as well as their presence.
const std::vector<std::string> AllMethods = {"Pixel", "DIBits", "DDraw"};
const std::vector<std::string> WithoutDDraw = {"Pixel", "DIBits"};

// Writes the files given; a missing one is not written at all.
Writer Files(std::optional<Bytes> pic1, std::optional<Bytes> pic2) {
  // Both pictures are captured by value: the writer is kept in a static table and runs long after
  // these parameters are gone.
  return [pic1, pic2](const TempFolder& folder) {
    if (pic1) folder.Write("Velkora1.jpg", *pic1);
    if (pic2) folder.Write("k&t.jpg", *pic2);
  };
}

Bytes Colour(int width, int height) {
  return JpegOf(width, height, PatternA);
}
Bytes Colour2(int width, int height) {
  return JpegOf(width, height, PatternB);
}
// Loads as 8 bits per pixel, where Colour and Colour2 load as 24; the mixed rows of the table rest
// on that difference.
Bytes Grey(int width, int height) {
  return JpegOf(width, height, PatternB, false, true);
}
Bytes Text() {
  const std::string text = "This is not a picture.\n";
  return Bytes(text.begin(), text.end());
}

// With the folder "/tmp/a/", "Cannot open file {folder}k&t.jpg." becomes "Cannot open file
// /tmp/a/k&t.jpg."; the path must bring its own closing separator. Each search starts again from
// the beginning of the text, so the loop ends only if the folder's path does not itself contain
// "{folder}".
std::string Filled(std::string text, const std::string& folder) {
  const std::string key = "{folder}";
  for (auto at = text.find(key); at != std::string::npos; at = text.find(key)) {
    text.replace(at, key.size(), folder);
  }
  return text;
}

// The pictures load in order, and the first failure ends the loading: a bad picture 1 gives one
// message and 0 bits for both, even when picture 2 is good, while a bad picture 2 leaves picture 1
// at 24. Data cut off after the header is no failure: both pictures load and no message appears.
// No row expects a box during a fade.
const std::vector<PictureCase>& Cases() {
  static const std::vector<PictureCase> cases = {
      {"MissingPicture1",
       Files(std::nullopt, Colour2(40, 30)),
       {"Cannot open file {folder}Velkora1.jpg."},
       0,
       0,
       AllMethods,
       {},
       AllMethods},
      {"MissingPicture2",
       Files(Colour(40, 30), std::nullopt),
       {"Cannot open file {folder}k&t.jpg."},
       24,
       0,
       AllMethods,
       {},
       AllMethods},
      {"DirectoryInPlaceOfPicture1",
       [](const TempFolder& folder) {
         // The name exists but cannot be opened as a file, and the user must get the same message
         // as for a missing one.
         std::filesystem::create_directory(folder.Path() + "Velkora1.jpg");
         folder.Write("k&t.jpg", Colour2(40, 30));
       },
       {"Cannot open file {folder}Velkora1.jpg."},
       0,
       0,
       AllMethods,
       {},
       AllMethods},
      {"TextFile",
       Files(Text(), Colour2(40, 30)),
       {"JPEG error #52."},
       0,
       0,
       AllMethods,
       {},
       AllMethods},
      {"EmptyFile",
       Files(Bytes{}, Colour2(40, 30)),
       {"JPEG error #41."},
       0,
       0,
       AllMethods,
       {},
       AllMethods},
      {"CutInHeader",
       Files(CutInHeader(Colour(40, 30)), Colour2(40, 30)),
       {"JPEG error #50."},
       0,
       0,
       AllMethods,
       {},
       AllMethods},
      {"CutInPictureData",
       Files(CutInPictureData(Colour(40, 30)), Colour2(40, 30)),
       {},
       24,
       24,
       AllMethods,
       {},
       AllMethods},
      {"Progressive",
       Files(JpegOf(40, 30, PatternA, true), Colour2(40, 30)),
       {},
       24,
       24,
       AllMethods,
       {},
       AllMethods},
      {"GreyPicture1ColourPicture2",
       Files(Grey(40, 30), Colour2(40, 30)),
       {},
       8,
       24,
       AllMethods,
       {},
       {"Pixel", "DDraw"}},
      {"ColourPicture1GreyPicture2",
       Files(Colour(40, 30), Grey(40, 30)),
       {},
       24,
       8,
       AllMethods,
       {},
       AllMethods},
      {"Picture2Narrower",
       Files(Colour(40, 30), Colour2(30, 30)),
       {},
       24,
       24,
       AllMethods,
       {},
       AllMethods},
      {"Picture2Shorter",
       Files(Colour(40, 30), Colour2(40, 20)),
       {},
       24,
       24,
       AllMethods,
       {},
       AllMethods},
      {"Picture2Wider",
       Files(Colour(40, 30), Colour2(50, 30)),
       {},
       24,
       24,
       AllMethods,
       {},
       AllMethods},
      {"CmykPicture1",
       Files(CmykJpeg(), Colour2(8, 4)),
       {"JPEG error #26."},
       0,
       0,
       AllMethods,
       {},
       AllMethods},
      {"CmykPicture2",
       Files(Colour(8, 4), CmykJpeg()),
       {"JPEG error #26."},
       24,
       0,
       AllMethods,
       {},
       AllMethods},
      {"WiderThanScreen",
       Files(Colour(1500, 8), Colour2(1500, 8)),
       {},
       24,
       24,
       AllMethods,
       {},
       AllMethods},
      {"TallerThanScreen",
       Files(Colour(8, 900), Colour2(8, 900)),
       {},
       24,
       24,
       AllMethods,
       {},
       AllMethods},
      {"OnePixel", Files(Colour(1, 1), Colour2(1, 1)), {}, 24, 24, AllMethods, {}, AllMethods},
      {"WiderThanWindow",
       Files(Colour(400, 20), Colour2(400, 20)),
       {},
       24,
       24,
       AllMethods,
       {},
       AllMethods},
  };
  return cases;
}

class BadPicturesTest : public LumarisFormTest,
                        public ::testing::WithParamInterface<PictureCase> {};

// A null pointer and an empty bitmap both count as 0; the pointer is tested first, so Empty is not
// called through null.
int BitsOf(const std::unique_ptr<TBitmap>& bitmap) {
  return bitmap && !bitmap->Empty() ? bitmap->BitCount() : 0;
}

// The files must be written before CreateForm, because the form loads them while it starts.
TEST_P(BadPicturesTest, TellsTheUserAndFadesWithEveryMethod) {
  const PictureCase& c = GetParam();
  c.Write(Folder);
  CreateForm();
  ProcessMessages();

  // The folder differs from run to run, so its path can be put into the expected texts only here.
  std::vector<std::string> expected;
  for (const std::string& text : c.StartMessages) expected.push_back(Filled(text, Folder.Path()));
  EXPECT_EQ(MessageTexts(), expected) << c.Name << ": messages at start";
  EXPECT_EQ(BitsOf(Form().Pic1), c.Pic1Bits) << c.Name << ": picture 1's bits per pixel";
  EXPECT_EQ(BitsOf(Form().Pic2), c.Pic2Bits) << c.Name << ": picture 2's bits per pixel";
  EXPECT_EQ(ListedMethods(Form()), c.ListAtStart) << c.Name << ": method list at start";
  // Without this the boxes from the start would still be in the record when the fades are checked.
  Messages.Clear();

  const auto fades = FadeWithEveryMethod(Form(), Messages);
  for (const auto& [method, fade] : fades) {
    // A method without an entry is held to an empty list, so an unexpected box fails the test too.
    const auto wanted = c.FadeMessages.find(method);
    const MessageRuns none;
    EXPECT_EQ(fade.Messages, wanted == c.FadeMessages.end() ? none : wanted->second)
        << c.Name << ", " << MethodName(method) << " fade: messages";
    EXPECT_EQ(fade.LockedAfterFrame, 0)
        << c.Name << ", " << MethodName(method) << ": a surface stayed locked after a frame";
  }
  EXPECT_EQ(ListedMethods(Form()), c.ListAfterFades) << c.Name << ": method list after fades";
  EXPECT_EQ(Form().ScrollBar1->Position(), 128) << c.Name;

  // The form has to go first, since DirectDraw objects it still held would be counted as left
  // over. Form1 is reset so that nothing afterwards reaches the destroyed form.
  Application->DestroyForms();
  Form1 = nullptr;
  ExpectNoDDrawObjectsLeft(std::string("after the form of ") + c.Name);
}

// GoogleTest accepts only letters, digits and underscores in these names, and each must be unique,
// so a new row's Name has to keep to that.
INSTANTIATE_TEST_SUITE_P(Pictures, BadPicturesTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.Name; });

// A progressive file is decoded completely: picture 1 holds the final picture.
class ProgressivePictureTest : public LumarisFormTest {};

// The same bytes are decoded a second time, directly, and compared with the form's bitmap pixel by
// pixel; a picture left at an early, coarse scan would differ.
TEST_F(ProgressivePictureTest, IsDecodedCompletely) {
  const Bytes file = JpegOf(40, 30, PatternA, true);
  Folder.Write("Velkora1.jpg", file);
  Folder.Write("k&t.jpg", JpegOf(40, 30, PatternB));
  CreateForm();
  // Stops the test here, as the loop below dereferences Pic1.
  ASSERT_TRUE(Form().Pic1 && !Form().Pic1->Empty());
  const jpeg::DecodedPicture decoded = jpeg::DecodeJpeg(file, {});
  for (int y = 0; y < decoded.Height; ++y) {
    for (int x = 0; x < decoded.Width; ++x) {
      // Rows lie Pitch bytes apart, which may be more than 3 * Width; pixel (2, 1) starts at byte
      // Pitch + 6.
      const std::uint8_t* at = decoded.Pixels.data() + y * decoded.Pitch + 3 * x;
      // The decoder stores blue first, so the three bytes are taken in reverse: 10, 20, 30 in
      // memory become Rgb{30, 20, 10}.
      const Rgb want{at[2], at[1], at[0]};
      ASSERT_EQ(BitmapPixel(*Form().Pic1, x, y), want) << "picture 1 at (" << x << ", " << y << ")";
    }
  }
}

}  // namespace
