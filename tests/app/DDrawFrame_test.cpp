// The "DDraw" frame: locks, the kernel by the display's bit count, the blend on every display the
// program supports compared with the rule computed here, and the unlocking on every way out.
#include <functional>
#include <memory>

#include "DDrawFixture.h"
#include "Exception.h"
#include "TestClock.h"

namespace {

// Stands in the form's field for a real surface and writes down the frame's locks and unlocks.
class LoggingSurface final : public IDirectDrawSurface {
 public:
  LoggingSurface(IDirectDrawSurface* real, std::string name, std::vector<std::string>& log)
      : Real(real), Name(std::move(name)), Log(log) {
    // The proxy keeps a reference of its own until it is destroyed, so the real surface stays
    // alive whatever the form's field does with the one it held.
    Real->AddRef();
  }
  ~LoggingSurface() override { Real->Release(); }

  HRESULT QueryInterface(const GUID& iid, void** object) override {
    return Real->QueryInterface(iid, object);
  }
  // The test owns the object; the form's field only counts.
  ULONG AddRef() override { return ++References; }
  ULONG Release() override { return --References; }
  HRESULT Blt(RECT* d, IDirectDrawSurface* s, RECT* r, DWORD f, DDBLTFX* e) override {
    return Real->Blt(d, s, r, f, e);
  }
  HRESULT GetDC(HDC* dc) override { return Real->GetDC(dc); }
  HRESULT ReleaseDC(HDC dc) override { return Real->ReleaseDC(dc); }
  HRESULT GetPixelFormat(DDPIXELFORMAT* f) override { return Real->GetPixelFormat(f); }
  HRESULT GetSurfaceDesc(DDSURFACEDESC* d) override { return Real->GetSurfaceDesc(d); }
  HRESULT IsLost() override { return Real->IsLost(); }
  HRESULT Lock(RECT* rect, DDSURFACEDESC* desc, DWORD flags, HANDLE event) override {
    // The real call goes first, because the log entry tells whether it failed.
    const HRESULT result = Real->Lock(rect, desc, flags, event);
    Log.push_back("Lock " + Name + (FAILED(result) ? " failed" : ""));
    return result;
  }
  HRESULT Unlock(void* pointer) override {
    // Logged before the call and without its result, so an entry means that the frame asked for
    // the unlock, not that it succeeded.
    Log.push_back("Unlock " + Name);
    return Real->Unlock(pointer);
  }
  HRESULT Restore() override { return Real->Restore(); }
  HRESULT SetClipper(IDirectDrawClipper* c) override { return Real->SetClipper(c); }

  IDirectDrawSurface* Real;
  std::string Name;
  std::vector<std::string>& Log;
  // Starts at one for the reference of the form's field, which receives the bare pointer without
  // an AddRef.
  ULONG References = 1;
};

class DDrawFrameTest : public DDrawFormTest {
 protected:
  void TearDown() override {
    // This comes before the base class's TearDown, which checks that no DirectDraw object is left:
    // each proxy still holds a reference to a real surface.
    TearDownProxies();
    DDrawFormTest::TearDown();
  }
  // The proxies leave the fields before the form releases them.
  void TearDownProxies() {
    // Form1 is null when a test has destroyed the form itself; its fields are gone then.
    if (Form1 != nullptr) {
      for (auto* field : {&Form().Surface1, &Form().Surface2, &Form().SurfaceBlend}) {
        // A field that holds a real surface is left to the form. The proxies are destroyed after
        // this loop, so that no field is left pointing at a dead one.
        if (dynamic_cast<LoggingSurface*>(field->Get()) != nullptr) field->Clear();
      }
    }
    Proxies.clear();
  }
  // Puts logging proxies into the three picture surface fields.
  void LogSurfaceCalls() {
    const std::pair<InterfaceRef<IDirectDrawSurface>*, const char*> fields[] = {
        {&Form().Surface1, "1"}, {&Form().Surface2, "2"}, {&Form().SurfaceBlend, "blend"}};
    for (const auto& [field, name] : fields) {
      // The proxy must be built, and hold its reference, before the next line overwrites the field
      // it reads the real surface from.
      auto proxy = std::make_unique<LoggingSurface>(field->Get(), name, Log);
      *field->Receive() = proxy.get();
      Proxies.push_back(std::move(proxy));
    }
  }
  // Makes the picture surfaces that set-up left out, picture-sized, without copying the pictures.
  void MakeMissingSurfaces() {
    struct Missing {
      InterfaceRef<IDirectDrawSurface>& Field;
      DDSURFACEDESC& Desc;
      TBitmap& Picture;
      DWORD Caps;
    };
    // The blend surface takes its size from picture one, as the blend covers picture one's area.
    // The descriptions are the form's own, held by reference, so what is filled in here is what
    // the form then sees.
    const Missing surfaces[] = {
        {Form().Surface1, Form().Desc1, *Form().Pic1, DDSCAPS_SYSTEMMEMORY},
        {Form().Surface2, Form().Desc2, *Form().Pic2, DDSCAPS_SYSTEMMEMORY},
        {Form().SurfaceBlend, Form().DescBlend, *Form().Pic1, DDSCAPS_OFFSCREENPLAIN}};
    for (const Missing& m : surfaces) {
      // Surfaces that set-up did make are kept with their descriptions.
      if (m.Field) continue;
      m.Desc = DDSURFACEDESC{};
      m.Desc.dwSize = sizeof(DDSURFACEDESC);
      m.Desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
      m.Desc.ddsCaps.dwCaps = m.Caps;
      m.Desc.dwWidth = static_cast<DWORD>(m.Picture.Width());
      m.Desc.dwHeight = static_cast<DWORD>(m.Picture.Height());
      ASSERT_EQ(Form().DDraw2->CreateSurface(&m.Desc, m.Field.Receive(), nullptr), DD_OK);
      // Replaces the request in the description with what the surface really has.
      ASSERT_EQ(m.Field->GetSurfaceDesc(&m.Desc), DD_OK);
    }
  }
  // A frame at `level` that must leave with an exception; returns its message.
  std::string FailingFrame(int level) {
    try {
      // The frame runs inside this call, so its exception comes straight out of it.
      Form().ScrollBar1->SetPosition(level);
    } catch (const Exception& error) {
      return error.Message();
    }
    // FAIL would return without a value, which a function returning a string can't do; this
    // records the failure and goes on.
    ADD_FAILURE() << "the frame at level " << level << " did not fail";
    return {};
  }
  void ExpectBlend24(int level, int width = PictureWidth, int height = PictureHeight) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // The first wrong pixel ends this helper but not the test that called it.
        ASSERT_EQ(SurfacePixel(Form(), x, PictureTop + y),
                  ExpectedBlend(PatternA(x, y), PatternB(x, y), level))
            << "level " << level << ", pixel (" << x << ", " << y << ")";
      }
    }
  }
  std::vector<std::string> Log;
  std::vector<std::unique_ptr<LoggingSurface>> Proxies;
};

TEST_F(DDrawFrameTest, ByteChannelDisplaysShowTheRule) {
  for (const PixelFormat& format : {PixelFormat::Rgb24(), PixelFormat::Rgb32()}) {
    SCOPED_TRACE(format.Describe());
    ASSERT_NO_FATAL_FAILURE(StartDDrawOn(format));
    // At 128 picture two shows whole. Level 0 comes last, so that frame has to bring picture one
    // back over it.
    for (int level : {1, 64, 127, 128, 0}) {
      Form().ScrollBar1->SetPosition(level);
      ExpectBlend24(level);
    }
    EXPECT_TRUE(MessageTexts().empty());
    Application->DestroyForms();
    // TearDownProxies looks at this pointer, so it must not go on naming the destroyed form. The
    // next format starts a new one.
    Form1 = nullptr;
  }
}

TEST_F(DDrawFrameTest, SixteenBitDisplaysShowTheRuleOnTruncatedPictures) {
  struct Case {
    const char* Name;
    PixelFormat Format;
    bool Is565;
  };
  // Both 5-5-5 cases expect the same words, whichever bit count the display reports.
  const Case cases[] = {{"5-6-5", PixelFormat::Rgb565(), true},
                        {"5-5-5 counting 16", PixelFormat::Rgb555(), false},
                        {"5-5-5 counting 15", Rgb555Counting15(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_NO_FATAL_FAILURE(StartDDrawOn(c.Format));
    for (int level : {1, 64, 127, 128, 0}) {
      Form().ScrollBar1->SetPosition(level);
      for (int y = 0; y < PictureHeight; ++y) {
        for (int x = 0; x < PictureWidth; ++x) {
          // The pictures are truncated first and blended afterwards. At level 64, fields 10 and 21
          // give 10 + 64 * 11 / 128 = 15, but as 5-6-5 green 10 + 2 * (64 * 5 / 128) = 14, since
          // the difference is halved before the multiplication.
          ASSERT_EQ(SurfaceWord(Form(), x, PictureTop + y),
                    ExpectedBlendWord(PatternA(x, y), PatternB(x, y), level, c.Is565))
              << "level " << level << ", pixel (" << x << ", " << y << ")";
        }
      }
    }
    EXPECT_TRUE(MessageTexts().empty());
    Application->DestroyForms();
    Form1 = nullptr;
  }
}

TEST_F(DDrawFrameTest, LocksAndUnlocksInOrderAroundOneBlt) {
  ASSERT_NO_FATAL_FAILURE(StartDDrawOn(PixelFormat::Rgb32()));
  // The proxies go in after the start, so the log holds the calls of the one frame below.
  LogSurfaceCalls();
  ClearPrimaryBlts();
  Form().ScrollBar1->SetPosition(30);
  // The whole list is compared, so an extra lock would fail the test as well. The unlocks follow
  // the order of the locks, not the reverse.
  EXPECT_EQ(Log, (std::vector<std::string>{"Lock 1", "Lock 2", "Lock blend", "Unlock 1", "Unlock 2",
                                           "Unlock blend"}));
  // The proxy can't be blitted (the primary surface takes only its own kind), but the blit was
  // asked for once.
  EXPECT_EQ(PrimaryBlts().size(), 1u) << "the frame is presented by one blit";
}

TEST_F(DDrawFrameTest, AFailingLockUnlocksWhatTheFrameLocked) {
  struct Case {
    // The number of locks that succeed before the failing one: with 1, surface 1 is locked and
    // surface 2 fails, so surface 1 alone is unlocked.
    int Skip;
    std::vector<std::string> Expected;
  };
  const Case cases[] = {
      {0, {"Lock 1 failed"}},
      {1, {"Lock 1", "Lock 2 failed", "Unlock 1"}},
      {2, {"Lock 1", "Lock 2", "Lock blend failed", "Unlock 1", "Unlock 2"}},
  };
  ASSERT_NO_FATAL_FAILURE(StartDDrawOn(PixelFormat::Rgb32()));
  LogSurfaceCalls();
  int level = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE("lock " + std::to_string(c.Skip + 1) + " fails");
    Log.clear();
    ClearPrimaryBlts();
    Form().lFrameTime->SetCaption("before");
    FailDDrawOperation(DDrawOperation::Lock, DDERR_SURFACELOST, 1, c.Skip);
    // The level is raised here, to 11, 12 and 13 in turn, and the check of FadeLevel below relies
    // on the raised value.
    EXPECT_EQ(FailingFrame(++level), Text("GetSafeDDBits: ", DDERR_SURFACELOST));
    EXPECT_EQ(Log, c.Expected);
    // Asks the DirectDraw side as well, since the log shows that an unlock was requested but not
    // that it worked.
    EXPECT_EQ(LiveDDrawObjects().Locked, 0);
    EXPECT_TRUE(PrimaryBlts().empty()) << "nothing presented";
    // The old caption shows that the frame left before it wrote its time, while FadeLevel already
    // has the new level.
    EXPECT_EQ(Form().lFrameTime->Caption(), "before");
    EXPECT_EQ(Form().FadeLevel, level);
  }
}

TEST_F(DDrawFrameTest, AnUnsupportedBitCountUnlocksAllThree) {
  // Four bits for each channel here, and 3, 3 and 2 bits in the other format; both bit counts lie
  // outside the 15 to 32 that the frame accepts.
  PixelFormat twelve;
  twelve.RGBBitCount = 12;
  twelve.RBitMask = 0xF00;
  twelve.GBitMask = 0x0F0;
  twelve.BBitMask = 0x00F;
  PixelFormat eight = twelve;
  eight.RGBBitCount = 8;
  eight.RBitMask = 0xE0;
  eight.GBitMask = 0x1C;
  eight.BBitMask = 0x03;
  for (const PixelFormat& format : {twelve, eight}) {
    SCOPED_TRACE(format.Describe());
    // GDI can't draw on such a display, so set-up stops at the first picture copy; the test makes
    // the surfaces that are missing itself, in the display's format.
    StartOn(format);
    EXPECT_FALSE(Form().InitDirectDraw());
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{Text("BMPToSurface: ", DDERR_CANTCREATEDC)});
    ASSERT_NO_FATAL_FAILURE(MakeMissingSurfaces());
    SelectMethod(TRenderMethod::DDraw);
    ProcessMessages();
    LogSurfaceCalls();
    Form().lFrameTime->SetCaption("before");
    ClearPrimaryBlts();
    for (int level : {40, 41}) {  // the next frame can lock all three again
      Log.clear();
      EXPECT_EQ(FailingFrame(level), "GetSetDDrawBits: <> 15..32 bpp");
      // All three locks come before the failure, so the bit count is refused while the surfaces
      // are locked, and each must be unlocked on the way out.
      EXPECT_EQ(Log, (std::vector<std::string>{"Lock 1", "Lock 2", "Lock blend", "Unlock 1",
                                               "Unlock 2", "Unlock blend"}));
      EXPECT_EQ(LiveDDrawObjects().Locked, 0);
    }
    EXPECT_TRUE(PrimaryBlts().empty());
    EXPECT_EQ(Form().lFrameTime->Caption(), "before");
    // Has to happen while the form exists. Once Form1 is null, TearDown no longer clears the
    // fields, and the form would have released proxies instead of its surfaces.
    TearDownProxies();
    Application->DestroyForms();
    Form1 = nullptr;
  }
}

TEST_F(DDrawFrameTest, AFrameAfterARestoreReplacesThePictureOneCopy) {
  ASSERT_NO_FATAL_FAILURE(StartDDrawOn(PixelFormat::Rgb32()));
  Form().ScrollBar1->SetPosition(64);
  Display::Current().LoseAllSurfaces();
  // This repaint finds the surfaces lost, restores them and shows picture one in place of the
  // blend at 64. One column is enough to tell the two apart in every row.
  Form().Repaint();
  ASSERT_EQ(Form().Caption(), "Lumaris2: Restore!");
  for (int y = 0; y < PictureHeight; ++y) {
    ASSERT_EQ(SurfacePixel(Form(), 3, PictureTop + y), PatternA(3, y)) << "row " << y;
  }
  Form().ScrollBar1->SetPosition(65);
  // A restored surface does not get its old pixels back by itself, so a right blend here also
  // shows that both pictures were copied into their surfaces again.
  ExpectBlend24(65);
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(DDrawFrameTest, AFrameFindingThePrimaryLostShowsPictureOne) {
  ASSERT_NO_FATAL_FAILURE(StartDDrawOn(PixelFormat::Rgb32()));
  Form().ScrollBar1->SetPosition(64);
  // Only the primary surface's loss is looked at, when the frame presents.
  Display::Current().LoseAllSurfaces();
  // With these three restored by hand the frame's locks succeed, and it gets as far as presenting
  // before it meets the loss.
  ASSERT_EQ(Form().Surface1->Restore(), DD_OK);
  ASSERT_EQ(Form().Surface2->Restore(), DD_OK);
  ASSERT_EQ(Form().SurfaceBlend->Restore(), DD_OK);
  Form().ScrollBar1->SetPosition(100);
  EXPECT_EQ(Form().Caption(), "Lumaris2: Restore!");
  for (int y = 0; y < PictureHeight; ++y) {
    // Picture one is expected, not the blend at 100 that the frame had just computed.
    ASSERT_EQ(SurfacePixel(Form(), 5, PictureTop + y), PatternA(5, y)) << "row " << y;
  }
}

TEST_F(DDrawFrameTest, ASmallerPictureTwoIsBlendedWhereBothPicturesAre) {
  constexpr int width2 = 23;
  constexpr int height2 = 11;
  ASSERT_NO_FATAL_FAILURE(
      StartDDrawOn(PixelFormat::Rgb32(), PictureWidth, PictureHeight, width2, height2));
  // At 128 the blend is picture two itself, which makes the border exact: pixel (22, 10) comes
  // from picture two and (23, 10) from picture one.
  Form().ScrollBar1->SetPosition(128);
  for (int y = 0; y < PictureHeight; ++y) {
    for (int x = 0; x < PictureWidth; ++x) {
      const Rgb expected = x < width2 && y < height2 ? PatternB(x, y) : PatternA(x, y);
      ASSERT_EQ(SurfacePixel(Form(), x, PictureTop + y), expected)
          << "pixel (" << x << ", " << y << ")";
    }
  }
}

TEST_F(DDrawFrameTest, ALargerPictureTwoIsBlendedOverPictureOnesArea) {
  // The surfaces differ in width, so stepping through picture two with picture one's pitch would
  // show as skewed rows.
  ASSERT_NO_FATAL_FAILURE(StartDDrawOn(PixelFormat::Rgb565(), PictureWidth, PictureHeight, 57, 44));
  Form().ScrollBar1->SetPosition(128);
  for (int y = 0; y < PictureHeight; ++y) {
    for (int x = 0; x < PictureWidth; ++x) {
      // Even at 128 the halved green step can stop one short of picture two: from 10 to 21 it
      // gives 10 + 2 * 5 = 20. The expected word therefore comes from the rule and not from
      // picture two's colour.
      ASSERT_EQ(SurfaceWord(Form(), x, PictureTop + y),
                ExpectedBlendWord(PatternA(x, y), PatternB(x, y), 128, true))
          << "pixel (" << x << ", " << y << ")";
    }
  }
}

TEST_F(DDrawFrameTest, TheFrameTimeIsTheUnsignedDifference) {
  ASSERT_NO_FATAL_FAILURE(StartDDrawOn(PixelFormat::Rgb32()));
  // Six ticks before the 32-bit counter wraps: the first reading is 0xFFFFFFFA and the second, 9
  // later, is 3. Their unsigned difference is still 9, where a signed or wider subtraction could
  // go negative.
  DWORD now = 0xFFFFFFFA;
  SetTimeSourceForTesting([&now] {
    const DWORD value = now;
    now += 9;
    return value;
  });
  Form().ScrollBar1->SetPosition(12);
  // Each reading moves the clock on by 9, so this also holds the frame to two readings, one at
  // each end; one more in between would give 18.
  EXPECT_EQ(Form().lFrameTime->Caption(), "9");
}

}  // namespace
