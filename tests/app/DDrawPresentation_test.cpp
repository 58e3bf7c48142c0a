// The "DDraw" presentation: one blit of the blend surface to client (0, 100) in screen coordinates,
// clipped to the window, and the recovery of lost surfaces on the way.
#include <QCoreApplication>
#include <QExposeEvent>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include "DDrawFixture.h"
#include "TApplication.h"

namespace {

// Records, with each message, what the form looked like when the box opened.
class StateRecordingSink : public MessageSink {
 public:
  // Runs while the form is still inside the call that reports the message, so the state read here
  // is the one the user would see behind the open box. The three lists grow together: the same
  // index belongs to the same message.
  void Show(const TMessageRecord& message) override {
    Texts.push_back(message.Text);
    MethodAtShow.push_back(Form1->SelectedMethod());
    ButtonsEnabledAtShow.push_back(Form1->bPic1ToPic2->Enabled() || Form1->bPic2ToPic1->Enabled());
  }
  std::vector<std::string> Texts;
  std::vector<TRenderMethod> MethodAtShow;
  std::vector<bool> ButtonsEnabledAtShow;
};

class DDrawPresentationTest : public DDrawFormTest {
 protected:
  // Moves the form so that its client area's top-left corner lies at `client` on the screen.
  void MoveClientTo(POINT client) {
    // The window's position and its client origin can differ by the frame, so the window moves by
    // the distance the client area has to go. With the window at (100, 100), its client area at
    // (104, 130) and a target of (200, 150), the window goes to (196, 120).
    const POINT now = Form().Surface().ClientOrigin();
    const QPoint window = Form().Window()->pos();
    Form().Window()->move(window.x() + client.x - now.x, window.y() + client.y - now.y);
    ProcessMessages();
    const POINT moved = Form().Surface().ClientOrigin();
    ASSERT_EQ(moved.x, client.x);
    ASSERT_EQ(moved.y, client.y);
  }
  // Checks the picture area of the window against a pattern, for the columns [from, to).
  void ExpectPicture(const PixelFunction& pattern, int from = 0, int to = PictureWidth) {
    for (int y = 0; y < PictureHeight; ++y) {
      for (int x = from; x < to; ++x) {
        ASSERT_EQ(SurfacePixel(Form(), x, PictureTop + y), pattern(x, y))
            << "picture pixel (" << x << ", " << y << ")";
      }
    }
  }
};

TEST_F(DDrawPresentationTest, OnePaintIsOneBltOfPictureOneToClientRow100) {
  ASSERT_NO_FATAL_FAILURE(StartDDrawOn(PixelFormat::Rgb32()));
  MoveClientTo({200, 150});
  // The move may have painted already; only the blits of the repaint below are to be counted.
  ClearPrimaryBlts();
  Form().Repaint();
  ASSERT_EQ(PrimaryBlts().size(), 1u);
  const BltRecord& blt = PrimaryBlts()[0];
  EXPECT_EQ(blt.Dest.left, 200);
  // The client area starts at screen row 150 and the picture 100 rows below it, hence 250.
  EXPECT_EQ(blt.Dest.top, 250);
  EXPECT_EQ(blt.Dest.right, 200 + PictureWidth);
  EXPECT_EQ(blt.Dest.bottom, 250 + PictureHeight);
  EXPECT_EQ(blt.Source.left, 0);
  EXPECT_EQ(blt.Source.top, 0);
  EXPECT_EQ(blt.Source.right, PictureWidth);
  EXPECT_EQ(blt.Source.bottom, PictureHeight);
  EXPECT_EQ(blt.Flags, DDBLT_WAIT);
  EXPECT_TRUE(blt.HasEffects);
  EXPECT_EQ(blt.EffectsSize, 100u);
  EXPECT_TRUE(blt.EffectsZeroed) << "every field of the effects record but its size is zero";
  EXPECT_EQ(blt.Result, DD_OK);
  ExpectPicture(PatternA);
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(DDrawPresentationTest, SelectingDDrawShowsPictureOneWhateverTheLevel) {
  StartOn(PixelFormat::Rgb32());
  ASSERT_TRUE(Form().InitDirectDraw());
  // The level is moved before "DDraw" is selected, which is why this test calls StartOn and
  // InitDirectDraw itself instead of StartDDrawOn. The selection must not carry over the blended
  // picture.
  Form().ScrollBar1->SetPosition(128);  // a "DIBits" frame: PicBlend becomes picture 2
  SelectMethod(TRenderMethod::DDraw);
  ProcessMessages();
  ExpectPicture(PatternA);
}

TEST_F(DDrawPresentationTest, AWindowPartlyOffTheScreenShowsOnlyItsVisiblePart) {
  ASSERT_NO_FATAL_FAILURE(StartDDrawOn(PixelFormat::Rgb32()));
  const int visibleColumns = 15;
  // The client area starts 15 pixels before the right edge of the screen, so picture columns 0 to
  // 14 are visible and the rest are cut off.
  MoveClientTo({Display::Current().ScreenWidth() - visibleColumns, 100});
  Form().Repaint();
  ExpectPicture(PatternA, 0, visibleColumns);
  // Beyond the screen's edge the window keeps the erased background of the paint.
  const Rgb background = SurfacePixel(Form(), Form().ClientWidth() - 1, PictureTop);
  for (int y = 0; y < PictureHeight; ++y) {
    for (int x = visibleColumns; x < PictureWidth; ++x) {
      ASSERT_EQ(SurfacePixel(Form(), x, PictureTop + y), background)
          << "hidden pixel (" << x << ", " << y << ")";
    }
  }
}

TEST_F(DDrawPresentationTest, AWindowPartlyLeftOfTheScreenShowsItsVisibleColumns) {
  ASSERT_NO_FATAL_FAILURE(StartDDrawOn(PixelFormat::Rgb32()));
  const int hiddenColumns = 11;
  // With the client area at x = -11, picture columns 0 to 10 lie left of the screen. The recorded
  // rectangle still runs from -11 to PictureWidth - 11: the form passes it whole and the cutting
  // happens behind the blit.
  MoveClientTo({-hiddenColumns, 40});
  ClearPrimaryBlts();
  Form().Repaint();
  ASSERT_EQ(PrimaryBlts().size(), 1u);
  const BltRecord& blt = PrimaryBlts()[0];
  EXPECT_EQ(blt.Dest.left, -hiddenColumns) << "both corners are mapped to the screen";
  EXPECT_EQ(blt.Dest.top, 140);
  EXPECT_EQ(blt.Dest.right, PictureWidth - hiddenColumns);
  EXPECT_EQ(blt.Dest.bottom, 140 + PictureHeight);
  EXPECT_EQ(blt.Result, DD_OK);
  ExpectPicture(PatternA, hiddenColumns, PictureWidth);
}

TEST_F(DDrawPresentationTest, ALostPrimarySurfaceIsRestoredAndShowsPictureOne) {
  ASSERT_NO_FATAL_FAILURE(StartDDrawOn(PixelFormat::Rgb32()));
  // Level 128 is the full step, a + 128 * (b - a) / 128 = b, so the window shows picture two. That
  // makes the return to picture one after the recovery visible; starting from picture one, the
  // last check could not tell a new picture from an old one.
  Form().ScrollBar1->SetPosition(128);
  ExpectPicture(PatternB);
  Display::Current().LoseAllSurfaces();
  ClearPrimaryBlts();
  Form().Repaint();
  // The caption is the trace that the recovery ran, since it reports success without a message.
  EXPECT_EQ(Form().Caption(), "Lumaris2: Restore!");
  EXPECT_TRUE(MessageTexts().empty());
  // Failed blits are recorded as well, so a single record with DD_OK shows that the loss was
  // noticed before the blit and not through it.
  ASSERT_EQ(PrimaryBlts().size(), 1u);
  EXPECT_EQ(PrimaryBlts()[0].Result, DD_OK);
  ExpectPicture(PatternA);
  // The four are the primary surface, the two pictures and the blend surface. Picture surfaces
  // built anew without releasing the old ones would raise the count.
  EXPECT_EQ(LiveDDrawObjects().Surfaces, 4) << "the old picture surfaces were released";
}

// Uncovered or mapped again, the window is painted by FormPaint, so a lost primary surface is
// noticed on an expose as on any other paint.
TEST_F(DDrawPresentationTest, AnExposeNoticesALostPrimarySurface) {
  ASSERT_NO_FATAL_FAILURE(StartDDrawOn(PixelFormat::Rgb32()));
  // The expose below goes to the native window, which is certain to exist only once the form has
  // been shown.
  Form().Show();
  ProcessMessages();
  Form().ScrollBar1->SetPosition(128);
  ExpectPicture(PatternB);
  Display::Current().LoseAllSurfaces();
  ClearPrimaryBlts();
  QExposeEvent expose(QRegion(0, 0, Form().ClientWidth(), Form().ClientHeight()));
  // Sent straight to the window, so the test does not depend on a window system producing an
  // expose. ProcessMessages then runs any paint that the event only scheduled.
  QCoreApplication::sendEvent(Form().Window()->windowHandle(), &expose);
  ProcessMessages();
  EXPECT_EQ(Form().Caption(), "Lumaris2: Restore!");
  ASSERT_EQ(PrimaryBlts().size(), 1u);
  EXPECT_EQ(PrimaryBlts()[0].Result, DD_OK);
  ExpectPicture(PatternA);
}

TEST_F(DDrawPresentationTest, AModeChangeBuildsEverythingAnew) {
  ASSERT_NO_FATAL_FAILURE(StartDDrawOn(PixelFormat::Rgb32()));
  // Kept for comparing addresses only: the recovery is expected to release this object, so it must
  // not be used afterwards.
  IDirectDraw2* oldDirectDraw = Form().DDraw2.Get();
  Display::Current().ChangeMode(PixelFormat::Rgb24());
  ClearPrimaryBlts();
  Form().Repaint();
  EXPECT_EQ(Form().Caption(), "Lumaris2: Restore!");
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_NE(Form().DDraw2.Get(), oldDirectDraw);
  // The blend surface's description must follow the new mode of 24 bits; one left from the old
  // mode would still say 32.
  EXPECT_EQ(Form().DescBlend.ddpfPixelFormat.dwRGBBitCount, 24u);
  ASSERT_EQ(PrimaryBlts().size(), 1u);
  ExpectPicture(PatternA);
  // One DirectDraw object and four surfaces mean that the old set is gone, and no release errors
  // mean that nothing was released twice on the way.
  EXPECT_EQ(LiveDDrawObjects().DirectDraw, 1);
  EXPECT_EQ(LiveDDrawObjects().Surfaces, 4);
  EXPECT_EQ(DDrawReleaseErrors(), 0);
}

TEST_F(DDrawPresentationTest, AModeChangeToAPaletteShowsOnlyThePaletteMessageAndDrawsNothing) {
  ASSERT_NO_FATAL_FAILURE(StartDDrawOn(PixelFormat::Rgb32()));
  Display::Current().ChangeMode(PixelFormat::Palette8());
  ClearPrimaryBlts();
  Form().Repaint();
  EXPECT_EQ(MessageTexts(),
            std::vector<std::string>{"Mit Paletten kann dieses Programm leider nicht umgehen"});
  EXPECT_TRUE(PrimaryBlts().empty());
  // Unlike a failed Restore, which switches to "Pixel", this case leaves the method as it was.
  EXPECT_EQ(Form().SelectedMethod(), TRenderMethod::DDraw);
  EXPECT_FALSE(Form().Surface1 || Form().Surface2 || Form().SurfaceBlend);

  // "DDraw" stays selected with the picture surfaces missing: paints and frames do nothing.
  Messages.Clear();
  // A computed frame would write a new time here, so an unchanged caption shows that the slider's
  // frame was skipped and not merely left unshown.
  const std::string frameTime = Form().lFrameTime->Caption();
  Form().Repaint();
  EXPECT_NO_THROW(Form().ScrollBar1->SetPosition(50));
  EXPECT_TRUE(PrimaryBlts().empty());
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_EQ(Form().lFrameTime->Caption(), frameTime);
  // A surface left locked would show that a frame had started and given up halfway.
  EXPECT_EQ(LiveDDrawObjects().Locked, 0);
}

TEST_F(DDrawPresentationTest, AnotherRestoreFailureSwitchesToPixelBeforeItsMessage) {
  ASSERT_NO_FATAL_FAILURE(StartDDrawOn(PixelFormat::Rgb32()));
  StateRecordingSink sink;
  MessageSink* previous = SetMessageSink(&sink);
  Display::Current().LoseAllSurfaces();
  FailDDrawOperation(DDrawOperation::Restore, DDERR_GENERIC);
  ClearPrimaryBlts();
  Form().Repaint();
  // The sink lives on this test's stack, and an ASSERT leaves the function at once. The previous
  // sink therefore goes back before the first check, or later messages could reach a destroyed
  // object.
  SetMessageSink(previous);
  ASSERT_EQ(sink.Texts, std::vector<std::string>{Text("Restore: ", DDERR_GENERIC)});
  // The sink saw the method at the moment of the message: the form must have switched to "Pixel"
  // and disabled both buttons by then, not after the box closed. The check of Texts above ensures
  // that entry 0 exists.
  EXPECT_EQ(sink.MethodAtShow[0], TRenderMethod::Pixel);
  EXPECT_FALSE(sink.ButtonsEnabledAtShow[0]);
  EXPECT_TRUE(PrimaryBlts().empty());
  EXPECT_TRUE(Form().PrimarySurface && Form().SurfaceBlend) << "the objects stay as they are";

  // Selecting "DDraw" again checks the primary surface anew and recovers it.
  SelectMethod(TRenderMethod::DDraw);
  ProcessMessages();
  ASSERT_EQ(PrimaryBlts().size(), 1u);
  EXPECT_EQ(PrimaryBlts()[0].Result, DD_OK);
  ExpectPicture(PatternA);
}

TEST_F(DDrawPresentationTest, AFailingBltIsIgnored) {
  ASSERT_NO_FATAL_FAILURE(StartDDrawOn(PixelFormat::Rgb32()));
  FailDDrawOperation(DDrawOperation::Blt, DDERR_GENERIC);
  Form().Repaint();
  // The one record shows that the blit was tried and not repeated after its error.
  ASSERT_EQ(PrimaryBlts().size(), 1u);
  EXPECT_EQ(PrimaryBlts()[0].Result, DDERR_GENERIC);
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(DDrawPresentationTest, WithoutPicturesNothingIsTouched) {
  // No picture files: the creation handler stops at the first picture, and set-up never runs.
  CreateForm();
  ASSERT_EQ(MessageTexts().size(), 1u) << "the loading error";
  ASSERT_FALSE(Form().Pic1);
  // "DDraw" can be selected although no DirectDraw object was ever made, so the selection, the
  // paint and the slider must each cope with missing pictures and surfaces.
  SelectMethod(TRenderMethod::DDraw);
  ProcessMessages();
  Form().Repaint();
  EXPECT_NO_THROW(Form().ScrollBar1->SetPosition(10));
  // Still one message: the loading error from the start, with nothing added by the steps since.
  EXPECT_EQ(MessageTexts().size(), 1u);
  EXPECT_TRUE(PrimaryBlts().empty());
  // Called directly, both must report failure without pictures, and the count below shows that
  // neither left a surface behind.
  EXPECT_FALSE(Form().CreateSurfaces());
  EXPECT_FALSE(Form().RestoreSurfaces());
  EXPECT_EQ(LiveDDrawObjects().Surfaces, 0);
}

}  // namespace
