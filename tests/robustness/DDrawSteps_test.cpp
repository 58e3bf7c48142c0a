// Every DirectDraw step failing in turn: the message the user sees, whether "DDraw" stays in the
// method list, a fade with every method afterwards, and every DirectDraw object released once.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "DDraw.h"
#include "DDrawLeftovers.h"
#include "DDrawTestHooks.h"
#include "Display.h"
#include "FadeEveryMethod.h"
#include "LumarisFixture.h"
#include "TApplication.h"

namespace {

const std::string Text = DirectDrawErrorText(DDERR_GENERIC);

struct StepCase {
  std::string Name;
  DDrawOperation Operation;
  std::vector<std::string> StartMessages;
  bool DDrawListed;
  // Run after start, before the fades (to reach steps that only recovery takes).
  std::function<void(TForm1&)> Before;
  MessageRuns DDrawFade;
  std::vector<std::string> ListAfterFades;
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const StepCase& c, std::ostream* out) {
  *out << c.Name;
}

const std::vector<std::string> AllMethods = {"Pixel", "DIBits", "DDraw"};
const std::vector<std::string> WithoutDDraw = {"Pixel", "DIBits"};

// Selects "DDraw", loses every surface and repaints: the paint restores through Restore.
void LoseAndRepaintWithDDraw(TForm1& form) {
  form.rSelect->SetItemIndex(EntryOf(form, TRenderMethod::DDraw));
  form.rSelectClick(form.rSelect);
  Application->ProcessMessages();
  Display::Current().LoseAllSurfaces();
  form.Repaint();
  Application->ProcessMessages();
}

StepCase SetUpStep(std::string name, DDrawOperation operation, std::string prefix, bool listed) {
  return {std::move(name),
          operation,
          {prefix + Text},
          listed,
          nullptr,
          {},
          listed ? AllMethods : WithoutDDraw};
}

const std::vector<StepCase>& StepCases() {
  static const std::vector<StepCase> cases = {
      SetUpStep("DirectDrawCreate", DDrawOperation::DirectDrawCreate, "DirectDrawCreate: ", false),
      SetUpStep("QueryInterface", DDrawOperation::QueryInterface,
                "DirectDraw.QueryInterface: ", false),
      SetUpStep("SetCooperativeLevel", DDrawOperation::SetCooperativeLevel,
                "SetCooperativeLevel: ", false),
      SetUpStep("CreatePrimarySurface", DDrawOperation::CreatePrimarySurface,
                "Create primary Surface: ", false),
      SetUpStep("CreateSurface", DDrawOperation::CreateSurface, "BMPToSurface: ", false),
      SetUpStep("CreateClipper", DDrawOperation::CreateClipper, "CreateClipper: ", true),
      SetUpStep("SetHWnd", DDrawOperation::SetHWnd, "DDrawClipper.SetHWnd: ", true),
      SetUpStep("SetClipper", DDrawOperation::SetClipper, "SetClipper: ", true),
      SetUpStep("GetPixelFormat", DDrawOperation::GetPixelFormat, "GetPixelFormat: ", false),
      SetUpStep("GetSurfaceDesc", DDrawOperation::GetSurfaceDesc, "BMPToSurface: ", false),
      SetUpStep("GetDC", DDrawOperation::GetDC, "BMPToSurface: ", false),
      SetUpStep("ReleaseDC", DDrawOperation::ReleaseDC, "BMPToSurface: ", false),
      // The first lock is the first DDraw frame's: that frame ends with the error, the next ones
      // lock again.
      {"Lock",
       DDrawOperation::Lock,
       {},
       true,
       nullptr,
       {{WithFullStop("GetSafeDDBits: " + Text), 1}},
       AllMethods},
      // A failed blit is ignored.
      {"Blt", DDrawOperation::Blt, {}, true, nullptr, {}, AllMethods},
      // Restore fails: the method falls back to "Pixel" before the message is shown.
      {"Restore", DDrawOperation::Restore, {}, true, LoseAndRepaintWithDDraw, {}, AllMethods},
  };
  return cases;
}

class DDrawStepTest : public LumarisFormTest, public ::testing::WithParamInterface<StepCase> {
 protected:
  void TearDown() override {
    ClearDDrawFaults();
    LumarisFormTest::TearDown();
  }
};

TEST_P(DDrawStepTest, FailingStepIsReportedAndEveryMethodStillFades) {
  const StepCase& c = GetParam();
  FailDDrawOperation(c.Operation, DDERR_GENERIC);
  CreateFormWithPictures();
  ProcessMessages();
  EXPECT_EQ(MessageTexts(), c.StartMessages) << c.Name << ": messages at start";
  EXPECT_EQ(ListedMethods(Form()), c.DDrawListed ? AllMethods : WithoutDDraw) << c.Name;
  Messages.Clear();

  if (c.Before) {
    c.Before(Form());
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Restore: " + Text}) << c.Name;
    EXPECT_EQ(Form().SelectedMethod(), TRenderMethod::Pixel) << c.Name;
    EXPECT_FALSE(Form().bPic1ToPic2->Enabled()) << c.Name;
    EXPECT_EQ(Form().Caption(), "Lumaris2: Restore!") << c.Name;
    Messages.Clear();
  }

  for (const auto& [method, fade] : FadeWithEveryMethod(Form(), Messages)) {
    const MessageRuns& wanted = method == TRenderMethod::DDraw ? c.DDrawFade : MessageRuns{};
    EXPECT_EQ(fade.Messages, wanted) << c.Name << ", " << MethodName(method) << " fade";
    EXPECT_EQ(fade.LockedAfterFrame, 0) << c.Name << ", " << MethodName(method);
  }
  EXPECT_EQ(ListedMethods(Form()), c.ListAfterFades) << c.Name;

  Application->DestroyForms();
  Form1 = nullptr;
  ExpectNoDDrawObjectsLeft(std::string("at the end of ") + c.Name);
}

INSTANTIATE_TEST_SUITE_P(Steps, DDrawStepTest, ::testing::ValuesIn(StepCases()),
                         [](const auto& info) { return info.param.Name; });

}  // namespace
