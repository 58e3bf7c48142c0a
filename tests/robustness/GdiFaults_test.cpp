// GDI calls failing under the renderers: a failed DIB read or write ends its frame with the
// program's message and leaves nothing allocated or locked, the next frames render again; a
// failed copy (BitBlt) is not reported, neither when a picture surface is made nor when a frame
// is drawn.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "DDrawTestHooks.h"
#include "FadeEveryMethod.h"
#include "GdiTestHooks.h"
#include "LumarisFixture.h"
#include "TApplication.h"

namespace {

struct GdiCase {
  std::string Name;
  GdiCall Call;
  int Times;
  bool AtStart;  // the fault is set before the form is made, else before the fades
  std::map<TRenderMethod, MessageRuns> FadeMessages;
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const GdiCase& c, std::ostream* out) {
  *out << c.Name;
}

const std::vector<GdiCase>& GdiCases() {
  static const std::vector<GdiCase> cases = {
      {"HeaderQuery",
       GdiCall::GetDIBitsHeader,
       1,
       false,
       {{TRenderMethod::DIBits, {{"Fehler bei GetBitmapInfo.", 1}}}}},
      {"SecondHeaderQuery",
       GdiCall::GetDIBitsHeader,
       2,
       false,
       {{TRenderMethod::DIBits, {{"Fehler bei GetBitmapInfo.", 2}}}}},
      {"DataRead",
       GdiCall::GetDIBitsData,
       1,
       false,
       {{TRenderMethod::DIBits, {{"Fehler bei GetDIBits.", 1}}}}},
      {"WriteBack",
       GdiCall::SetDIBits,
       3,
       false,
       {{TRenderMethod::DIBits, {{"Fehler bei SetDIBits.", 3}}}}},
      {"CopiesIntoTheSurfaces", GdiCall::BitBlt, 3, true, {}},
      {"EveryDraw", GdiCall::BitBlt, 1000, false, {}},
  };
  return cases;
}

class GdiFaultTest : public LumarisFormTest, public ::testing::WithParamInterface<GdiCase> {};

TEST_P(GdiFaultTest, FailedCallEndsOnlyItsFrame) {
  const GdiCase& c = GetParam();
  WriteJpeg(Folder, "Velkora1.jpg", PictureWidth, PictureHeight, PatternA);
  WriteJpeg(Folder, "k&t.jpg", PictureWidth, PictureHeight, PatternB);
  if (c.AtStart) FailGdiCall(c.Call, c.Times);
  CreateForm();
  ProcessMessages();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{}) << c.Name << ": messages at start";
  EXPECT_EQ(ListedMethods(Form()), (std::vector<std::string>{"Pixel", "DIBits", "DDraw"}));
  if (!c.AtStart) FailGdiCall(c.Call, c.Times);

  // "DIBits" first, as selected at start, so the fault meets its first frames.
  for (TRenderMethod method : {TRenderMethod::DIBits, TRenderMethod::Pixel, TRenderMethod::DDraw}) {
    const MethodFade fade = FadeWith(Form(), method, Messages);
    const auto wanted = c.FadeMessages.find(method);
    EXPECT_EQ(fade.Messages, wanted == c.FadeMessages.end() ? MessageRuns{} : wanted->second)
        << c.Name << ", " << MethodName(method) << " fade";
    EXPECT_EQ(fade.LockedAfterFrame, 0) << c.Name << ", " << MethodName(method);
    if (method == TRenderMethod::DIBits) {
      // The last frames rendered again: level 128 is picture 2.
      EXPECT_EQ(BitmapPixels(*Form().PicBlend), BitmapPixels(*Form().Pic2))
          << c.Name << ": the blend bitmap after the DIBits fade";
    }
  }
  ClearGdiFaults();
}

INSTANTIATE_TEST_SUITE_P(Calls, GdiFaultTest, ::testing::ValuesIn(GdiCases()),
                         [](const auto& info) { return info.param.Name; });

}  // namespace
