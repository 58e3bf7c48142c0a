// The main form: its state after start, the method list, frame dispatch, the animation loops.
#include <sys/stat.h>

#include <Qt>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DDrawTestHooks.h"
#include "Exception.h"
#include "GdiTestHooks.h"
#include "JpegDecoder.h"
#include "LumarisFixture.h"
#include "ProgramFolder.h"
#include "TApplication.h"
#include "TestClock.h"
#include "WidgetInput.h"

namespace {

// Drives the main form through its controls and checks the method list, the window's size, the
// level of each frame, the pixels on the screen and the messages. MainFormTest wraps the scroll
// bar's OnChange, through which the frames run, so that Levels lists them in order; it can also
// post an input from inside a frame to play a user who acts during a run. LoadFailureTest puts
// unusable files in the place of pictures and checks how far the form's creation got. The pictures
// must be written before the form is created, and recording can start only after that, because it
// replaces a handler of the existing form.
std::vector<std::string> EntryTexts(TRadioGroup& group) {
  std::vector<std::string> texts;
  for (int index = 0; index < group.Items().Count(); ++index) {
    texts.push_back(group.Items().Strings(index));
  }
  return texts;
}

// Both ends are included and the direction follows from them: Range(39, 0) gives the 40 levels
// from 39 down to 0, and equal ends give one level.
std::vector<int> Range(int from, int to) {
  std::vector<int> levels;
  for (int level = from; from <= to ? level <= to : level >= to; level += from <= to ? 1 : -1) {
    levels.push_back(level);
  }
  return levels;
}

// Puts the parts of an interrupted run one after another, in the order given.
std::vector<int> Joined(std::vector<std::vector<int>> parts) {
  std::vector<int> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class MainFormTest : public LumarisFormTest {
 protected:
  // Records the fade level of every frame that the scroll bar's change runs; `before` runs first
  // with the new position, as an observer inside the frame would.
  void RecordFrames(std::function<void(int)> before = {}) {
    // The form's own handler is kept and called from the new one, so the frame still renders. A
    // second call of RecordFrames would wrap the wrapper and record each frame twice.
    TNotifyEvent original = Form().ScrollBar1->OnChange;
    Form().ScrollBar1->OnChange = [this, original, before](TObject* sender) {
      const int position = Form().ScrollBar1->Position();
      Levels.push_back(position);
      if (before) before(position);
      original(sender);
      // Compares with the position read before the handler ran. An exception from the handler
      // skips this check.
      EXPECT_EQ(Form().FadeLevel, position);
    };
  }
  // Records the frames and posts `call` once, from inside the first frame at `level`, as an
  // input that arrives during a run.
  void RecordFramesPostingOnceAt(int level, std::function<void()> call) {
    // The flag lives in the lambda and lasts from frame to frame. It is needed because a level can
    // come again: a click at 40 that sends the run down to 0 lets it pass 40 a second time, and
    // would otherwise be posted anew each time.
    RecordFrames([this, level, call, posted = false](int at) mutable {
      if (at == level && !posted) {
        posted = true;
        // Only queued here; it runs when the messages are next processed, not inside this handler.
        PostCall(call);
      }
    });
  }
  // The levels in the order in which their frames began.
  std::vector<int> Levels;
};

TEST_F(MainFormTest, StartShowsPictureOneBelowTheControlsWithDIBitsSelected) {
  CreateFormWithPictures();
  ProcessMessages();
  TForm1& form = Form();

  // The text after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(MessageTexts().empty()) << MessageTexts().front();
  ASSERT_TRUE(form.Pic1 && form.Pic2 && form.PicBlend);
  EXPECT_EQ(EntryTexts(*form.rSelect), (std::vector<std::string>{"Pixel", "DIBits", "DDraw"}));
  EXPECT_EQ(form.rSelect->ItemIndex(), 1);
  EXPECT_EQ(form.SelectedMethod(), TRenderMethod::DIBits);
  EXPECT_TRUE(form.bPic1ToPic2->Enabled());
  EXPECT_TRUE(form.bPic2ToPic1->Enabled());
  // Still the designed text, because no frame has been timed yet.
  EXPECT_EQ(form.lFrameTime->Caption(), "lFrameTime");
  // The picture begins at client row 100, below the controls, so the client area is its height
  // plus 100.
  EXPECT_EQ(form.ClientHeight(), PictureHeight + 100);
  EXPECT_EQ(form.FadeStep, 1);
  EXPECT_EQ(form.FadeLevel, 0);
  EXPECT_EQ(form.ScrollBar1->Position(), 0);
  EXPECT_EQ(form.ScrollBar1->Min(), 0);
  EXPECT_EQ(form.ScrollBar1->Max(), 128);
  EXPECT_EQ(form.ScrollBar1->SmallChange(), 1);
  EXPECT_EQ(form.ScrollBar1->LargeChange(), 26);

  ASSERT_EQ(form.PicBlend->Width(), PictureWidth);
  ASSERT_EQ(form.PicBlend->Height(), PictureHeight);
  // Level 0 is picture 1 unmixed.
  EXPECT_EQ(BitmapPixels(*form.PicBlend), BitmapPixels(*form.Pic1));
  for (int y = 0; y < PictureHeight; ++y) {
    for (int x = 0; x < PictureWidth; ++x) {
      ASSERT_EQ(SurfacePixel(form, x, 100 + y), BitmapPixel(*form.Pic1, x, y))
          << "client (" << x << ", " << 100 + y << ")";
    }
  }
}

// Only the height follows the pictures: a wider picture is cut off at the window's right edge,
// whichever method draws it.
TEST_F(MainFormTest, WiderPictureIsCutAtTheRightEdge) {
  constexpr int wide = 400;
  // Written before CreateForm, which loads them.
  WriteJpeg(Folder, "Velkora1.jpg", wide, PictureHeight, PatternA);
  WriteJpeg(Folder, "k&t.jpg", wide, PictureHeight, PatternB);
  CreateForm();
  ProcessMessages();
  ASSERT_TRUE(MessageTexts().empty()) << MessageTexts().front();
  TForm1& form = Form();
  EXPECT_EQ(form.Width(), 333);
  const int clientWidth = form.ClientWidth();
  // Without this the picture would fit and nothing would be cut off.
  ASSERT_LT(clientWidth, wide);
  ASSERT_EQ(form.Pic1->Width(), wide);

  struct Case {
    const char* Entry;
    int Level;
  };
  // Starts at level 0, where the bar already stands, so the first case checks the picture as the
  // start left it; the others each move to a new level.
  for (const Case c :
       {Case{"DIBits", 0}, Case{"DIBits", 64}, Case{"Pixel", 30}, Case{"DDraw", 100}}) {
    ClickEntry(*form.rSelect, c.Entry);
    form.ScrollBar1->SetPosition(c.Level);
    ProcessMessages();
    for (int y = 0; y < PictureHeight; ++y) {
      for (int x = 0; x < clientWidth; ++x) {
        // Worked out from the two source pictures, not from the blend bitmap, so a wrong blend
        // shows as well as a wrong position.
        const Rgb expected =
            ExpectedBlend(BitmapPixel(*form.Pic1, x, y), BitmapPixel(*form.Pic2, x, y), c.Level);
        ASSERT_EQ(SurfacePixel(form, x, 100 + y), expected)
            << c.Entry << ", level " << c.Level << ", client (" << x << ", " << 100 + y << ")";
      }
    }
  }
  EXPECT_TRUE(MessageTexts().empty()) << MessageTexts().front();
}

// The height follows picture 1 up to the tallest client area the window system can show; a taller
// picture is still drawn at (0, 100) and cut off at the window's bottom edge.
TEST_F(MainFormTest, TallerPictureIsCutAtTheTallestWindow) {
  const struct {
    int Rows;
    int ClientHeight;
  } cases[] = {{32666, 32766}, {32667, 32767}, {32668, 32767}, {65500, 32767}};
  // The client area needs 100 rows more than the picture: 32666 rows give 32766 and 32667 give
  // 32767, the limit. 32668 rows would need 32768 and stay at 32767, as 65500 do.
  for (const auto& c : cases) {
    WriteJpeg(Folder, "Velkora1.jpg", 2, c.Rows, PatternA);
    WriteJpeg(Folder, "k&t.jpg", 2, c.Rows, PatternB);
    CreateForm();
    ProcessMessages();
    TForm1& form = Form();
    ASSERT_EQ(form.Pic1->Height(), c.Rows);
    EXPECT_EQ(form.ClientHeight(), c.ClientHeight) << c.Rows << " rows";
    const int lastRow = form.ClientHeight() - 1;
    // The first row of the picture and the last row of the window. At a client height of 32767 the
    // last row is 32766 and shows picture row 32666.
    for (const int y : {100, lastRow}) {
      EXPECT_EQ(SurfacePixel(form, 1, y), BitmapPixel(*form.Pic1, 1, y - 100))
          << c.Rows << " rows, client row " << y;
    }
    // The next case creates its own form with other pictures.
    Application->DestroyForms();
  }
}

TEST_F(MainFormTest, FailedDirectDrawSetUpTakesTheDDrawEntryOut) {
  // Set before the form exists, because its creation already tries the set-up.
  FailDDrawOperation(DDrawOperation::DirectDrawCreate, DDERR_GENERIC);
  CreateFormWithPictures();
  ClearDDrawFaults();
  ASSERT_EQ(MessageTexts().size(), 1u);
  // rfind with position 0 gives 0 only when the text starts with the prefix; the rest of the
  // message is left open.
  EXPECT_EQ(MessageTexts()[0].rfind("DirectDrawCreate: ", 0), 0u) << MessageTexts()[0];
  EXPECT_EQ(EntryTexts(*Form().rSelect), (std::vector<std::string>{"Pixel", "DIBits"}));
  // DIBits stands before the removed entry, so its index and the selection stay as they were.
  EXPECT_EQ(Form().rSelect->ItemIndex(), 1);
  EXPECT_EQ(Form().SelectedMethod(), TRenderMethod::DIBits);
  EXPECT_TRUE(Form().bPic1ToPic2->Enabled());
}

// At level 128 the blend bitmap holds picture 2. If it shared its pixels with picture 1, that
// picture would be overwritten as well.
TEST_F(MainFormTest, WritingTheBlendBitmapLeavesPictureOneAlone) {
  CreateFormWithPictures();
  const auto picture1 = BitmapPixels(*Form().Pic1);
  Form().ScrollBar1->SetPosition(128);
  EXPECT_EQ(BitmapPixels(*Form().PicBlend), BitmapPixels(*Form().Pic2));
  EXPECT_EQ(BitmapPixels(*Form().Pic1), picture1);
}

TEST_F(MainFormTest, EachNewPositionRendersOneFrameAndTheSameOneNone) {
  CreateFormWithPictures();
  RecordFrames();
  // A clock that stands still makes a frame's start and end equal, so the caption must read 0.
  SetTimeSourceForTesting([] { return DWORD{500}; });
  Form().ScrollBar1->SetPosition(10);
  Form().ScrollBar1->SetPosition(10);
  Form().ScrollBar1->SetPosition(200);  // clamped to 128
  Form().ScrollBar1->SetPosition(-5);   // clamped to 0
  // Four assignments, three frames: the second 10 changes nothing.
  EXPECT_EQ(Levels, (std::vector<int>{10, 128, 0}));
  EXPECT_EQ(Form().lFrameTime->Caption(), "0");
}

TEST_F(MainFormTest, PageKeysMoveByTwentySixClamped) {
  CreateFormWithPictures();
  RecordFrames();
  struct Case {
    int Key;
    int Expected;
  };
  // From 127 a page up gives 127 - 26 = 101. The second page down after End and the page up after
  // Home would leave the range and stay at 128 and 0.
  const Case cases[] = {{Qt::Key_PageDown, 26},  {Qt::Key_PageDown, 52}, {Qt::Key_End, 128},
                        {Qt::Key_PageDown, 128}, {Qt::Key_Left, 127},    {Qt::Key_PageUp, 101},
                        {Qt::Key_Home, 0},       {Qt::Key_PageUp, 0}};
  for (const Case& c : cases) {
    PressKey(*Form().ScrollBar1, c.Key);
    EXPECT_EQ(Form().ScrollBar1->Position(), c.Expected) << "key " << c.Key;
    EXPECT_EQ(Form().FadeLevel, c.Expected) << "key " << c.Key;
  }
  // Eight keys but six frames, because the two keys at the ends don't move the bar.
  EXPECT_EQ(Levels, (std::vector<int>{26, 52, 128, 127, 101, 0}));
}

TEST_F(MainFormTest, SelectingAMethodSetsTheButtonsAndRendersNoFrame) {
  CreateFormWithPictures();
  RecordFrames();
  struct Case {
    const char* Entry;
    bool ButtonsEnabled;
  };
  // Pixel comes twice, so that the buttons are seen to be switched off again after they were on.
  for (const Case c :
       {Case{"Pixel", false}, Case{"DIBits", true}, Case{"DDraw", true}, Case{"Pixel", false}}) {
    ClickEntry(*Form().rSelect, c.Entry);
    ProcessMessages();
    EXPECT_EQ(Form().rSelect->Items().Strings(Form().rSelect->ItemIndex()), c.Entry);
    EXPECT_EQ(Form().bPic1ToPic2->Enabled(), c.ButtonsEnabled) << c.Entry;
    EXPECT_EQ(Form().bPic2ToPic1->Enabled(), c.ButtonsEnabled) << c.Entry;
  }
  // Choosing a method may repaint the window but must not run the scroll bar's handler, which
  // would also replace the caption.
  EXPECT_TRUE(Levels.empty());
  EXPECT_EQ(Form().lFrameTime->Caption(), "lFrameTime");
  // Disabled buttons take no click.
  ClickButton(*Form().bPic1ToPic2);
  EXPECT_TRUE(Levels.empty());
}

TEST_F(MainFormTest, FramesFollowTheSelectedEntrysMethod) {
  CreateFormWithPictures();
  struct Case {
    const char* Entry;
    TRenderMethod Method;
  };
  for (const Case c : {Case{"Pixel", TRenderMethod::Pixel}, Case{"DIBits", TRenderMethod::DIBits},
                       Case{"DDraw", TRenderMethod::DDraw}}) {
    ClickEntry(*Form().rSelect, c.Entry);
    EXPECT_EQ(Form().SelectedMethod(), c.Method) << c.Entry;
  }
  // Index -1 is no selection, and it must not be taken for one of the methods.
  Form().rSelect->SetItemIndex(-1);
  EXPECT_EQ(Form().SelectedMethod(), TRenderMethod::None);
  // With nothing selected a change renders nothing and the paint draws nothing.
  Form().ScrollBar1->SetPosition(64);
  ProcessMessages();
  EXPECT_EQ(Form().lFrameTime->Caption(), "lFrameTime");
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(MainFormTest, UpwardRunRendersOneToOneHundredTwentyEight) {
  CreateFormWithPictures();
  RecordFrames();
  ClickButton(*Form().bPic1ToPic2);
  // The run starts from position 0 and moves before it renders, so 0 is not among its frames. The
  // click returns only when the run is over, so the result can be checked at once.
  EXPECT_EQ(Levels, Range(1, 128));
  EXPECT_EQ(Form().ScrollBar1->Position(), 128);
  EXPECT_EQ(BitmapPixels(*Form().PicBlend), BitmapPixels(*Form().Pic2));
  EXPECT_TRUE(MessageTexts().empty());
}

// The stand-in records blits onto the screen only for tests that ask for it; the program keeps
// nothing per frame.
TEST_F(MainFormTest, ARunWithDDrawKeepsNoRecordOfItsBlits) {
  CreateFormWithPictures();
  ClickEntry(*Form().rSelect, "DDraw");
  // Drops what choosing the entry may have recorded, so only the run counts.
  ClearPrimaryBlts();
  ClickButton(*Form().bPic1ToPic2);
  ProcessMessages();
  EXPECT_EQ(Form().ScrollBar1->Position(), 128);
  EXPECT_EQ(Form().SelectedMethod(), TRenderMethod::DDraw);
  EXPECT_TRUE(PrimaryBlts().empty()) << PrimaryBlts().size() << " blits recorded";
}

TEST_F(MainFormTest, DownwardRunRendersOneHundredTwentySevenToZero) {
  CreateFormWithPictures();
  // Moved before recording starts, so this frame is not in the list; the run's first frame is then
  // 127.
  Form().ScrollBar1->SetPosition(128);
  RecordFrames();
  ClickButton(*Form().bPic2ToPic1);
  EXPECT_EQ(Levels, Range(127, 0));
  EXPECT_EQ(BitmapPixels(*Form().PicBlend), BitmapPixels(*Form().Pic1));
}

TEST_F(MainFormTest, RunsAtTheirEndRenderNothing) {
  CreateFormWithPictures();
  RecordFrames();
  ClickButton(*Form().bPic2ToPic1);
  Form().ScrollBar1->SetPosition(128);
  // The move to 128 was a frame of its own and does not belong to the run that follows.
  Levels.clear();
  ClickButton(*Form().bPic1ToPic2);
  EXPECT_TRUE(Levels.empty());
}

TEST_F(MainFormTest, ClickDuringAnUpwardRunRunsDownThenTheUpwardRunResumes) {
  CreateFormWithPictures();
  RecordFramesPostingOnceAt(40, [this] { ClickButton(*Form().bPic2ToPic1); });
  ClickButton(*Form().bPic1ToPic2);
  // The click runs a whole downward run inside the upward one, from 39 to 0. The upward run then
  // goes on from where the bar stands now, not from 41, and so renders 1 to 128 in full.
  EXPECT_EQ(Levels, Joined({Range(1, 40), Range(39, 0), Range(1, 128)}));
  EXPECT_EQ(Form().ScrollBar1->Position(), 128);
}

TEST_F(MainFormTest, ScrollingDuringARunMovesTheRunOn) {
  CreateFormWithPictures();
  RecordFramesPostingOnceAt(3, [this] { PressKey(*Form().ScrollBar1, Qt::Key_PageDown); });
  ClickButton(*Form().bPic1ToPic2);
  // The page key moves the bar from 3 to 3 + 26 = 29, and the run goes on with 30; levels 4 to 28
  // never appear.
  EXPECT_EQ(Levels, Joined({Range(1, 3), {29}, Range(30, 128)}));
}

TEST_F(MainFormTest, CloseRequestDuringARunLetsTheRunFinish) {
  CreateFormWithPictures();
  RecordFramesPostingOnceAt(10, [this] { Form().Close(); });
  ClickButton(*Form().bPic1ToPic2);
  // The request arrives after frame 10, yet the run still goes on to 128; the application counts
  // as terminated once the click has returned.
  EXPECT_EQ(Levels, Range(1, 128));
  EXPECT_TRUE(Application->Terminated());
}

// Qt ends the process with exit(1) when the X connection breaks, from inside whatever loop runs,
// with the form's handlers on the stack. The end must be that status, not a crash of the static
// destruction that follows (a form destroyed after the tables its bitmaps are deleted from).
TEST_F(MainFormTest, ExitFromInsideARunEndsWithItsStatus) {
  // Runs the statement in a freshly started copy of the test program instead of a bare fork, which
  // matters once the process has several threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The form is created inside the statement and so exists only in the child process. The empty
  // pattern accepts any error output; only the exit status decides.
  EXPECT_EXIT(
      {
        CreateFormWithPictures();
        RecordFrames([](int level) {
          // Posted rather than called here, so the exit comes from the message processing of the
          // run and not from the recording handler.
          if (level == 40) PostCall([] { std::exit(1); });
        });
        ClickButton(*Form().bPic1ToPic2);
      },
      ::testing::ExitedWithCode(1), "");
}

TEST_F(MainFormTest, ExitWhileIdleEndsWithItsStatus) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The same end without a run: the bitmap is drawn once and the process then exits with the form
  // still alive.
  EXPECT_EXIT(
      {
        CreateFormWithPictures();
        Form().Canvas().Draw(0, 100, *Form().PicBlend);
        std::exit(1);
      },
      ::testing::ExitedWithCode(1), "");
}

TEST_F(MainFormTest, ErrorInAFrameEndsTheRunAtThatPosition) {
  CreateFormWithPictures();
  RecordFrames([](int level) {
    // Set before the form's handler runs for level 5, so it hits that very frame.
    if (level == 5) FailGdiCall(GdiCall::SetDIBits);
  });
  ClickButton(*Form().bPic1ToPic2);
  EXPECT_EQ(Levels, Range(1, 5));
  // The bar has moved and FadeLevel is stored before the drawing fails, and neither is taken back.
  EXPECT_EQ(Form().ScrollBar1->Position(), 5);
  EXPECT_EQ(Form().FadeLevel, 5);
  // One message for the whole run: the error leaves the loop instead of coming back with each
  // further level.
  ASSERT_EQ(Messages.Messages().size(), 1u);
  EXPECT_EQ(Messages.Messages()[0].Text, "Fehler bei SetDIBits.");
  EXPECT_EQ(Messages.Messages()[0].Icon, TMessageIcon::Stop);
  EXPECT_EQ(Messages.Messages()[0].Title, Application->Title());
}

TEST_F(MainFormTest, DestroyFreesThePicturesAndDirectDraw) {
  CreateFormWithPictures();
  // Called directly, so that the form lives on and its fields can still be looked at.
  Form().FormDestroy(&Form());
  EXPECT_FALSE(Form().Pic1 || Form().Pic2 || Form().PicBlend);
  EXPECT_FALSE(Form().DDraw2 || Form().PrimarySurface || Form().SurfaceBlend);
  // Twice is harmless.
  Form().FormDestroy(&Form());
}

// Without picture 2 (and so without the blend bitmap) the window stays usable: frames and paints
// do nothing and show nothing beyond the loading message.
TEST_F(MainFormTest, WithoutPicturesFramesAndPaintsDoNothing) {
  // Only picture 1 is written; loading stops at the missing picture 2 with the one message.
  WriteJpeg(Folder, "Velkora1.jpg", PictureWidth, PictureHeight, PatternA);
  CreateForm();
  ASSERT_EQ(MessageTexts().size(), 1u);
  for (const char* entry : {"DIBits", "Pixel", "DDraw"}) {
    ClickEntry(*Form().rSelect, entry);
    // Always a new position, 7, 14 and 21, so each method gets a change to handle.
    Form().ScrollBar1->SetPosition(Form().ScrollBar1->Position() + 7);
    ProcessMessages();
  }
  ClickEntry(*Form().rSelect, "DIBits");
  ClickButton(*Form().bPic1ToPic2);
  EXPECT_EQ(Form().ScrollBar1->Position(), 128);
  // The level follows the bar even when there is nothing to render, so the run still reaches its
  // end.
  EXPECT_EQ(Form().FadeLevel, 128);
  EXPECT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(Form().lFrameTime->Caption(), "lFrameTime");
}

// A loading error ends the creation handler where it happens; the window opens with what was
// reached, and the message is shown once with a stop icon.
enum class FileKind { Jpeg, Missing, Text, Empty, Folder, NamedPipe };

struct LoadFailureCase {
  // Becomes part of the test's name, which may hold only letters and digits here.
  const char* Name;
  FileKind Picture1;
  FileKind Picture2;
  std::string Message;  // after "Cannot open file <folder>" when NamesFile
  // False for the decoder's errors, whose text in Message is already complete.
  bool NamesFile;
};

class LoadFailureTest : public LumarisFormTest,
                        public ::testing::WithParamInterface<LoadFailureCase> {
 protected:
  // Puts something of the given kind under the picture's name. The pattern is used only for a real
  // JPEG, and a missing picture simply writes nothing.
  void Write(const std::string& name, FileKind kind, const PixelFunction& pixel) {
    switch (kind) {
      case FileKind::Jpeg:
        WriteJpeg(Folder, name, PictureWidth, PictureHeight, pixel);
        break;
      case FileKind::Text:
        Folder.Write(name, std::string("no jpeg\n"));
        break;
      case FileKind::Empty:
        Folder.Write(name, std::string());
        break;
      case FileKind::Folder:
        std::filesystem::create_directory(Folder.Path() + name);
        break;
      case FileKind::NamedPipe:  // without a writer: opening it for reading would wait for one
        // A failed assertion leaves only this function, not the test that called it.
        ASSERT_EQ(mkfifo((Folder.Path() + name).c_str(), 0600), 0);
        break;
      case FileKind::Missing:
        break;
    }
  }
};

TEST_P(LoadFailureTest, ShowsTheMessageAndOpensWithTheStateReached) {
  const LoadFailureCase& c = GetParam();
  Write("Velkora1.jpg", c.Picture1, PatternA);
  Write("k&t.jpg", c.Picture2, PatternB);
  CreateForm();
  ProcessMessages();

  // The case gives the file's name with the closing full stop, and the folder's path is put before
  // it.
  const std::string expected =
      c.NamesFile ? "Cannot open file " + Folder.Path() + c.Message : c.Message;
  ASSERT_EQ(Messages.Messages().size(), 1u);
  EXPECT_EQ(Messages.Messages()[0].Text, expected);
  EXPECT_EQ(Messages.Messages()[0].Icon, TMessageIcon::Stop);
  // Picture 1 loads first. When it fails, picture 2 isn't tried even if its file is good, so Pic2
  // is empty in each case.
  EXPECT_EQ(static_cast<bool>(Form().Pic1), c.Picture1 == FileKind::Jpeg);
  EXPECT_FALSE(Form().Pic2);
  EXPECT_FALSE(Form().PicBlend);
  EXPECT_NE(Form().ClientHeight(), PictureHeight + 100);
  EXPECT_EQ(Form().Height(), 556) << "the designed height stays";
  EXPECT_EQ(Form().FadeStep, 1) << "the step is set before the pictures load";
  EXPECT_EQ(Form().lFrameTime->Caption(), "lFrameTime");
  // Not 26 as after a full start: the page step is set only after the pictures have loaded.
  EXPECT_EQ(Form().ScrollBar1->LargeChange(), 1);
  // A full start selects entry 1, DIBits; here creation ended before that.
  EXPECT_EQ(Form().rSelect->ItemIndex(), 0);
  EXPECT_EQ(Form().SelectedMethod(), TRenderMethod::Pixel);
  // Choosing Pixel by a click would switch the buttons off, but here the entry was never chosen
  // and they keep their designed state.
  EXPECT_TRUE(Form().bPic1ToPic2->Enabled());
  EXPECT_TRUE(Form().bPic2ToPic1->Enabled());
  // DDraw is still listed because its set-up was not tried, so nothing has failed that would take
  // it out.
  EXPECT_EQ(EntryTexts(*Form().rSelect), (std::vector<std::string>{"Pixel", "DIBits", "DDraw"}));
  EXPECT_FALSE(Form().DDraw2);
}

// Each case spoils one of the two pictures and leaves the other a good JPEG, so the message can
// only come from the spoiled one.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadFailureTest,
    ::testing::Values(
        LoadFailureCase{"MissingPicture2", FileKind::Jpeg, FileKind::Missing, "k&t.jpg.", true},
        LoadFailureCase{"MissingPicture1", FileKind::Missing, FileKind::Jpeg, "Velkora1.jpg.",
                        true},
        LoadFailureCase{"TextPicture1", FileKind::Text, FileKind::Jpeg, "JPEG error #52.", false},
        LoadFailureCase{"EmptyPicture1", FileKind::Empty, FileKind::Jpeg, "JPEG error #41.", false},
        LoadFailureCase{"EmptyPicture2", FileKind::Jpeg, FileKind::Empty, "JPEG error #41.", false},
        LoadFailureCase{"TextPicture2", FileKind::Jpeg, FileKind::Text, "JPEG error #52.", false},
        LoadFailureCase{"FolderPicture1", FileKind::Folder, FileKind::Jpeg, "Velkora1.jpg.", true},
        LoadFailureCase{"NamedPipePicture1", FileKind::NamedPipe, FileKind::Jpeg, "Velkora1.jpg.",
                        true},
        LoadFailureCase{"NamedPipePicture2", FileKind::Jpeg, FileKind::NamedPipe, "k&t.jpg.",
                        true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LumarisFormTest, PicturesAreLookedForBesideTheExecutableNotInTheCurrentDirectory) {
  // No folder given: the production path. The current directory has pictures of its own.
  WriteJpeg(Folder, "Velkora1.jpg", PictureWidth, PictureHeight, PatternA);
  WriteJpeg(Folder, "k&t.jpg", PictureWidth, PictureHeight, PatternB);
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(Folder.Path());
  // An empty override makes the form look up the program's folder itself.
  TForm1::PictureFolderOverride.clear();
  CreateForm();
  // Put back before the first assertion, which could leave the test early and let later tests run
  // in the wrong directory.
  std::filesystem::current_path(previous);

  // The folder is optional and is dereferenced in the next line.
  ASSERT_TRUE(ProgramFolder());
  const std::string beside = *ProgramFolder() + "Velkora1.jpg";
  if (std::filesystem::exists(beside)) {
    // The build's own pictures lie beside the test program.
    ASSERT_TRUE(Form().Pic1);
    std::ifstream in(beside, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    // The size of these pictures isn't known here, so it is read from the file's own header.
    EXPECT_EQ(Form().Pic1->Width(), jpeg::ReadJpegHeader(bytes).Width);
  } else {
    ASSERT_EQ(MessageTexts().size(), 1u);
    // The pictures in the current directory were good ones, so an error that names the path beside
    // the program shows that they were not used.
    EXPECT_EQ(MessageTexts()[0], "Cannot open file " + beside + ".");
  }
}

}  // namespace
