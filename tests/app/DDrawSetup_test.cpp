// DirectDraw set-up of the form: the steps in order, their messages, and every reference released
// exactly once whichever step fails.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DDrawFixture.h"
#include "Exception.h"
#include "GdiTestHooks.h"
#include "MessageSink.h"
#include "TApplication.h"

namespace {

// Makes the DirectDraw calls of the form's set-up fail one after another and compares the
// messages, the filled fields and the live object counts with a table, then frees everything
// twice. FailDDrawOperation arranges the failures beforehand, and LiveDDrawObjects tells what is
// still alive afterwards. The order of releases needs another way: probe objects are put straight
// into the form's fields and write down each Release in a shared log. Further tests refuse
// displays that set-up can't use, nest one set-up inside another, and read back the pixels of the
// finished surfaces.
constexpr HRESULT FailureCode = DDERR_OUTOFMEMORY;

// Which of the form's six interface fields are filled. The table below fills it by position, so
// {1, 1, 0, 1, 1, 1} means that only Clipper is empty; reordering the members would change the
// meaning of each row.
struct FieldsPresent {
  bool DDraw2, PrimarySurface, Clipper, Surface1, Surface2, SurfaceBlend;
  bool operator==(const FieldsPresent&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print both sides of a failed
// comparison by field name, so it has to stay in the same namespace as the struct.
std::ostream& operator<<(std::ostream& out, const FieldsPresent& f) {
  return out << "DDraw2 " << f.DDraw2 << ", PrimarySurface " << f.PrimarySurface << ", Clipper "
             << f.Clipper << ", Surface1 " << f.Surface1 << ", Surface2 " << f.Surface2
             << ", SurfaceBlend " << f.SurfaceBlend;
}

// Writes down each release together with whether the form's field was already empty then, so
// that the order of FreeDirectDraw and "empty the field, then release" can be checked.
struct ReleaseProbe {
  std::string Name;
  // Asked at the moment of the release, not when the probe is made.
  std::function<bool()> FieldEmpty;
  // Not owned; the log has to outlive the probe.
  std::vector<std::string>* Log;
  // A release that comes too early shows up as a changed name in the log, so one comparison of the
  // log checks order, number and emptiness together. Nothing is deleted here, because the probes
  // are local variables of the test.
  ULONG Release() {
    Log->push_back(Name + (FieldEmpty() ? "" : " (field still set)"));
    return 0;
  }
};

// Only Release does anything; the calls that could create or set something return an error and
// leave their out parameters untouched.
class ProbeDirectDraw2 final : public IDirectDraw2 {
 public:
  explicit ProbeDirectDraw2(ReleaseProbe probe) : Probe(std::move(probe)) {}
  HRESULT QueryInterface(const GUID&, void**) override { return E_NOINTERFACE; }
  // No count is kept, so the number of log entries is exactly the number of Release calls.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return Probe.Release(); }
  HRESULT SetCooperativeLevel(HWND, DWORD) override { return DDERR_GENERIC; }
  HRESULT CreateSurface(DDSURFACEDESC*, IDirectDrawSurface**, IUnknown*) override {
    return DDERR_GENERIC;
  }
  HRESULT CreateClipper(DWORD, IDirectDrawClipper**, IUnknown*) override { return DDERR_GENERIC; }
  ReleaseProbe Probe;
};

class ProbeClipper final : public IDirectDrawClipper {
 public:
  explicit ProbeClipper(ReleaseProbe probe) : Probe(std::move(probe)) {}
  HRESULT QueryInterface(const GUID&, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return Probe.Release(); }
  HRESULT SetHWnd(DWORD, HWND) override { return DDERR_GENERIC; }
  ReleaseProbe Probe;
};

// Serves for the primary surface as well as the two picture surfaces and the blend surface; only
// the name in the probe tells them apart in the log.
class ProbeSurface final : public IDirectDrawSurface {
 public:
  explicit ProbeSurface(ReleaseProbe probe) : Probe(std::move(probe)) {}
  HRESULT QueryInterface(const GUID&, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return Probe.Release(); }
  HRESULT Blt(RECT*, IDirectDrawSurface*, RECT*, DWORD, DDBLTFX*) override { return DDERR_GENERIC; }
  HRESULT GetDC(HDC*) override { return DDERR_GENERIC; }
  HRESULT ReleaseDC(HDC) override { return DDERR_GENERIC; }
  HRESULT GetPixelFormat(DDPIXELFORMAT*) override { return DDERR_GENERIC; }
  HRESULT GetSurfaceDesc(DDSURFACEDESC*) override { return DDERR_GENERIC; }
  HRESULT IsLost() override { return DDERR_GENERIC; }
  HRESULT Lock(RECT*, DDSURFACEDESC*, DWORD, HANDLE) override { return DDERR_GENERIC; }
  HRESULT Unlock(void*) override { return DDERR_GENERIC; }
  HRESULT Restore() override { return DDERR_GENERIC; }
  HRESULT SetClipper(IDirectDrawClipper*) override { return DDERR_GENERIC; }
  ReleaseProbe Probe;
};

class DDrawSetupTest : public DDrawFormTest {
 protected:
  // The values go in by position and must keep the order of the members of FieldsPresent.
  FieldsPresent Present() {
    return {static_cast<bool>(Form().DDraw2),   static_cast<bool>(Form().PrimarySurface),
            static_cast<bool>(Form().Clipper),  static_cast<bool>(Form().Surface1),
            static_cast<bool>(Form().Surface2), static_cast<bool>(Form().SurfaceBlend)};
  }
  // Looks from both sides: no object may be left alive, and no field may still point to one. An
  // empty FieldsPresent{} has all six flags false.
  void ExpectAllReleased(const std::string& place) {
    ExpectNoDDrawObjectsLeft(place);
    EXPECT_EQ(Present(), (FieldsPresent{})) << place;
  }
};

struct StepCase {
  const char* Name;
  // Empty for the run in which no call fails.
  std::optional<DDrawOperation> Failing;
  // How many calls of the operation succeed before one fails. CreateSurface with 1 lets Surface1
  // be made and fails for Surface2.
  int Skip;
  const char* Prefix;  // nullptr: no message
  bool Result;
  FieldsPresent Fields;
  // In the order DirectDraw, surfaces, clippers, locks.
  DDrawObjectCounts Live;  // right after InitDirectDraw (Locked unused)
};

TEST_F(DDrawSetupTest, EachFailingStepIsReportedAndEverythingIsReleasedOnce) {
  using Op = DDrawOperation;
  // The clipper steps report their failure but still give true; the other failures end set-up.
  // When nothing fails, the Clipper field is empty although one clipper lives, because the primary
  // surface holds it; a failed SetHWnd or SetClipper leaves the field filled. A picture surface is
  // in its field before its picture is copied: when GetDC fails for surface 2, Surface2 is set and
  // three surfaces live, the primary one and the two picture surfaces.
  const StepCase cases[] = {
      {"nothing fails", std::nullopt, 0, nullptr, true, {1, 1, 0, 1, 1, 1}, {1, 4, 1, 0}},
      {"DirectDrawCreate",
       Op::DirectDrawCreate,
       0,
       "DirectDrawCreate: ",
       false,
       {0, 0, 0, 0, 0, 0},
       {0, 0, 0, 0}},
      {"QueryInterface",
       Op::QueryInterface,
       0,
       "DirectDraw.QueryInterface: ",
       false,
       {0, 0, 0, 0, 0, 0},
       {0, 0, 0, 0}},
      {"SetCooperativeLevel",
       Op::SetCooperativeLevel,
       0,
       "SetCooperativeLevel: ",
       false,
       {1, 0, 0, 0, 0, 0},
       {1, 0, 0, 0}},
      {"primary surface",
       Op::CreatePrimarySurface,
       0,
       "Create primary Surface: ",
       false,
       {1, 0, 0, 0, 0, 0},
       {1, 0, 0, 0}},
      {"CreateClipper",
       Op::CreateClipper,
       0,
       "CreateClipper: ",
       true,
       {1, 1, 0, 1, 1, 1},
       {1, 4, 0, 0}},
      {"SetHWnd", Op::SetHWnd, 0, "DDrawClipper.SetHWnd: ", true, {1, 1, 1, 1, 1, 1}, {1, 4, 1, 0}},
      {"SetClipper", Op::SetClipper, 0, "SetClipper: ", true, {1, 1, 1, 1, 1, 1}, {1, 4, 1, 0}},
      {"GetPixelFormat",
       Op::GetPixelFormat,
       0,
       "GetPixelFormat: ",
       false,
       {1, 1, 0, 0, 0, 0},
       {1, 1, 1, 0}},
      {"surface 1",
       Op::CreateSurface,
       0,
       "BMPToSurface: ",
       false,
       {1, 1, 0, 0, 0, 0},
       {1, 1, 1, 0}},
      {"surface 2",
       Op::CreateSurface,
       1,
       "BMPToSurface: ",
       false,
       {1, 1, 0, 1, 0, 0},
       {1, 2, 1, 0}},
      {"blend surface",
       Op::CreateSurface,
       2,
       "BMPToSurface: ",
       false,
       {1, 1, 0, 1, 1, 0},
       {1, 3, 1, 0}},
      {"GetSurfaceDesc of surface 1",
       Op::GetSurfaceDesc,
       0,
       "BMPToSurface: ",
       false,
       {1, 1, 0, 1, 0, 0},
       {1, 2, 1, 0}},
      {"GetDC of surface 2",
       Op::GetDC,
       1,
       "BMPToSurface: ",
       false,
       {1, 1, 0, 1, 1, 0},
       {1, 3, 1, 0}},
      {"GetSurfaceDesc of the blend surface",
       Op::GetSurfaceDesc,
       2,
       "BMPToSurface: ",
       false,
       {1, 1, 0, 1, 1, 1},
       {1, 4, 1, 0}},
      {"GetDC of surface 1",
       Op::GetDC,
       0,
       "BMPToSurface: ",
       false,
       {1, 1, 0, 1, 0, 0},
       {1, 2, 1, 0}},
      {"ReleaseDC of surface 1",
       Op::ReleaseDC,
       0,
       "BMPToSurface: ",
       false,
       {1, 1, 0, 1, 0, 0},
       {1, 2, 1, 0}},
      {"ReleaseDC of the blend surface",
       Op::ReleaseDC,
       2,
       "BMPToSurface: ",
       false,
       {1, 1, 0, 1, 1, 1},
       {1, 4, 1, 0}},
  };
  // One form serves the whole table, so each case relies on the one before having released
  // everything.
  StartOn(PixelFormat::Rgb32());
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fault left over from the case before must not hit this one.
    ClearDDrawFaults();
    Messages.Clear();
    if (c.Failing) FailDDrawOperation(*c.Failing, FailureCode, 1, c.Skip);
    EXPECT_EQ(Form().InitDirectDraw(), c.Result);
    // The whole list is compared, so a second message fails the test just as a missing one does.
    const std::vector<std::string> expected =
        c.Prefix ? std::vector<std::string>{Text(c.Prefix, FailureCode)}
                 : std::vector<std::string>{};
    EXPECT_EQ(MessageTexts(), expected);
    EXPECT_EQ(Present(), c.Fields);
    const DDrawObjectCounts live = LiveDDrawObjects();
    // In the QueryInterface row the object has been created but DDraw2 was never filled, so
    // FreeDirectDraw could not release it later; the count must be 0 already here.
    EXPECT_EQ(live.DirectDraw, c.Live.DirectDraw) << "the temporary reference is gone";
    EXPECT_EQ(live.Surfaces, c.Live.Surfaces);
    EXPECT_EQ(live.Clippers, c.Live.Clippers);
    Form().FreeDirectDraw();
    ExpectAllReleased("after FreeDirectDraw");
    // Finds the fields empty; a field that kept its pointer would be released twice here.
    Form().FreeDirectDraw();
    ExpectAllReleased("after the second FreeDirectDraw");
  }
}

TEST_F(DDrawSetupTest, FreeDirectDrawEmptiesEachFieldBeforeItsReleaseInTheFixedOrder) {
  StartOn(PixelFormat::Rgb32());
  std::vector<std::string> log;
  TForm1& form = Form();
  // Generic because the fields hold different interface types. The field is captured by reference,
  // so the probe sees its state at the time of the release.
  auto probe = [&](const char* name, auto& field) {
    return ReleaseProbe{name, [&field] { return !field; }, &log};
  };
  // The probes end with this test, so a field filled with one of them has to be emptied again
  // before the test returns.
  ProbeDirectDraw2 directDraw(probe("DDraw2", form.DDraw2));
  ProbeSurface primary(probe("PrimarySurface", form.PrimarySurface));
  ProbeClipper clipper(probe("Clipper", form.Clipper));
  ProbeSurface surface1(probe("Surface1", form.Surface1));
  ProbeSurface surface2(probe("Surface2", form.Surface2));
  ProbeSurface blend(probe("SurfaceBlend", form.SurfaceBlend));
  *form.DDraw2.Receive() = &directDraw;
  *form.PrimarySurface.Receive() = &primary;
  *form.Clipper.Receive() = &clipper;
  *form.Surface1.Receive() = &surface1;
  *form.Surface2.Receive() = &surface2;
  *form.SurfaceBlend.Receive() = &blend;
  form.FreeDirectDraw();
  // The surfaces go before the clipper and the DirectDraw object goes last. An entry ending in "
  // (field still set)" would also break this comparison.
  EXPECT_EQ(log, (std::vector<std::string>{"Surface1", "Surface2", "SurfaceBlend", "Clipper",
                                           "PrimarySurface", "DDraw2"}));
  form.FreeDirectDraw();
  EXPECT_EQ(log.size(), 6u) << "a second call releases nothing";

  // Empty fields are skipped wherever they lie in the order.
  log.clear();
  *form.Clipper.Receive() = &clipper;
  *form.Surface2.Receive() = &surface2;
  form.FreeDirectDraw();
  // Clipper was filled first but is released second: the order comes from FreeDirectDraw, not from
  // the filling.
  EXPECT_EQ(log, (std::vector<std::string>{"Surface2", "Clipper"}));
}

TEST_F(DDrawSetupTest, FreeDirectDrawBeforeAnySetUpDoesNothing) {
  StartOn(PixelFormat::Rgb32());
  Form().FreeDirectDraw();
  ExpectAllReleased("FreeDirectDraw without set-up");
  EXPECT_TRUE(MessageTexts().empty());
}

// A failed clipper doesn't end set-up, so it goes on to the pixel format, where the palette is
// refused; hence two messages in this order.
TEST_F(DDrawSetupTest, AFailedClipperIsFollowedByThePaletteMessage) {
  StartOn(PixelFormat::Palette8());
  FailDDrawOperation(DDrawOperation::CreateClipper, FailureCode);
  EXPECT_FALSE(Form().InitDirectDraw());
  EXPECT_EQ(MessageTexts(),
            (std::vector<std::string>{Text("CreateClipper: ", FailureCode),
                                      "Mit Paletten kann dieses Programm leider nicht umgehen"}));
  // The format is checked before the picture surfaces are made.
  EXPECT_EQ(LiveDDrawObjects().Surfaces, 1) << "only the primary surface";
}

// While the clipper's message box is open a paint finds the display in another mode and builds
// everything anew, which fails at the primary surface; set-up then stops instead of using it.
class ModeChangingSink : public MessageSink {
 public:
  void Show(const TMessageRecord& message) override {
    Texts.push_back(message.Text);
    // The nested set-up reports through this sink too. Its message is the second text and returns
    // here; without this line it would start yet another repaint.
    if (Texts.size() != 1) return;
    Display::Current().ChangeMode(PixelFormat::Rgb24());
    FailDDrawOperation(DDrawOperation::CreatePrimarySurface, FailureCode);
    // Runs while the outer InitDirectDraw is still waiting for its message to be closed, so the
    // mode and the fault must be set before it.
    Form1->Repaint();
  }
  std::vector<std::string> Texts;
};

TEST_F(DDrawSetupTest, APrimarySurfaceGoneDuringTheClipperMessageEndsSetUp) {
  StartOn(PixelFormat::Rgb32());
  // With another method selected the repaint would not go through DirectDraw, and no nested set-up
  // would happen.
  SelectMethod(TRenderMethod::DDraw);
  ProcessMessages();
  ModeChangingSink sink;
  MessageSink* previous = SetMessageSink(&sink);
  FailDDrawOperation(DDrawOperation::CreateClipper, FailureCode);
  const bool made = Form().InitDirectDraw();
  // The sink is a local variable, so the former one is put back before any check.
  SetMessageSink(previous);
  EXPECT_FALSE(made);
  // The first text is from the outer set-up, the second from the nested one. The outer one adds
  // none when it finds the primary surface gone.
  EXPECT_EQ(sink.Texts, (std::vector<std::string>{Text("CreateClipper: ", FailureCode),
                                                  Text("Create primary Surface: ", FailureCode)}));
  EXPECT_FALSE(Form().PrimarySurface);
  Form().FreeDirectDraw();
  ExpectAllReleased("after the nested set-up");
}

TEST_F(DDrawSetupTest, APaletteDisplayRefusesWithOneMessageAndLosesTheEntry) {
  Display::Install(PixelFormat::Palette8());
  CreateFormWithPictures();
  EXPECT_EQ(MessageTexts(),
            std::vector<std::string>{"Mit Paletten kann dieses Programm leider nicht umgehen"});
  EXPECT_EQ(EntryTexts(), (std::vector<std::string>{"Pixel", "DIBits"}));
  // True as soon as one of the three is set, so this demands that each is empty.
  EXPECT_FALSE(Form().Surface1 || Form().Surface2 || Form().SurfaceBlend);
  Messages.Clear();
  EXPECT_FALSE(Form().InitDirectDraw()) << "after FreeDirectDraw, as every set-up starts";
}

TEST_F(DDrawSetupTest, ADisplayNeitherPaletteNorRgbIsRefused) {
  // A 32-bit format that only lacks the RGB mark, so it is that mark and not the depth that set-up
  // goes by.
  PixelFormat neither = PixelFormat::Rgb32();
  neither.Rgb = false;
  StartOn(neither);
  EXPECT_FALSE(Form().InitDirectDraw());
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Desktop nicht im RGB-Modus? (Wow...)"});
  EXPECT_FALSE(Form().Surface1);
}

TEST_F(DDrawSetupTest, ThePictureSurfacesHoldThePicturesAtTheirSizes) {
  // The two pictures differ in both width and height, so a mixed-up surface or description can't
  // go unnoticed.
  StartOn(PixelFormat::Rgb32(), 40, 30, 23, 17);
  ASSERT_TRUE(Form().InitDirectDraw());
  struct Case {
    const char* Name;
    IDirectDrawSurface* Surface;
    const DDSURFACEDESC& Desc;
    DWORD Width, Height, Caps;
    PixelFunction Pattern;
  };
  // The blend surface starts as a copy of picture 1, hence its size and PatternA, but it is made
  // with other capabilities than the picture surfaces.
  const Case cases[] = {
      {"Surface1", Form().Surface1.Get(), Form().Desc1, 40, 30, DDSCAPS_SYSTEMMEMORY, PatternA},
      {"Surface2", Form().Surface2.Get(), Form().Desc2, 23, 17, DDSCAPS_SYSTEMMEMORY, PatternB},
      {"SurfaceBlend", Form().SurfaceBlend.Get(), Form().DescBlend, 40, 30, DDSCAPS_OFFSCREENPLAIN,
       PatternA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Desc.dwSize, sizeof(DDSURFACEDESC));
    EXPECT_EQ(c.Desc.dwWidth, c.Width);
    EXPECT_EQ(c.Desc.dwHeight, c.Height);
    EXPECT_EQ(c.Desc.ddsCaps.dwCaps, c.Caps);
    EXPECT_EQ(c.Desc.ddpfPixelFormat.dwRGBBitCount, 32u);
    // Rows must be longer than their pixels, for a width of 40 more than 160 bytes; code that
    // steps by width instead of pitch then reads wrong pixels.
    EXPECT_GT(c.Desc.lPitch, static_cast<LONG>(c.Width * 4));
    void* bits = GetSafeDDBits(c.Surface, c.Desc);
    for (DWORD y = 0; y < c.Height; ++y) {
      for (DWORD x = 0; x < c.Width; ++x) {
        // Pixel (5, 2) lies 2 * lPitch + 20 bytes from the start. The bytes are stored blue,
        // green, red, so they are read backwards.
        const BYTE* at = static_cast<const BYTE*>(bits) + y * c.Desc.lPitch + x * 4;
        ASSERT_EQ((Rgb{at[2], at[1], at[0]}), c.Pattern(x, y))
            << "pixel (" << x << ", " << y << ")";
      }
    }
    SafeUnlockDDBits(c.Surface);
  }
}

// Unlike GetDC and ReleaseDC in the table above, a failed BitBlt neither ends set-up nor shows a
// message.
TEST_F(DDrawSetupTest, AFailingCopyIsNotReported) {
  StartOn(PixelFormat::Rgb32());
  FailGdiCall(GdiCall::BitBlt);
  EXPECT_TRUE(Form().InitDirectDraw());
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(DDrawSetupTest, GetSafeDDBitsLeavesTheStoredDescriptionAlone) {
  StartOn(PixelFormat::Rgb32());
  ASSERT_TRUE(Form().InitDirectDraw());
  // A copy taken before the lock, to compare with afterwards.
  const DDSURFACEDESC before = Form().Desc1;
  void* bits = GetSafeDDBits(Form().Surface1.Get(), Form().Desc1);
  EXPECT_NE(bits, nullptr);
  // The address of the locked bits comes back only as the return value; the form's description
  // must not take it over.
  EXPECT_EQ(Form().Desc1.lpSurface, before.lpSurface);
  EXPECT_EQ(Form().Desc1.dwFlags, before.dwFlags);
  try {
    // The first lock is still held, so this one has to throw with the surface reported as busy.
    GetSafeDDBits(Form().Surface1.Get(), Form().Desc1);
    ADD_FAILURE() << "a second lock must fail";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), Text("GetSafeDDBits: ", DDERR_SURFACEBUSY));
  }
  SafeUnlockDDBits(Form().Surface1.Get());
  SafeUnlockDDBits(Form().Surface1.Get());  // its result is ignored
  // The refused second lock must not have been counted.
  EXPECT_EQ(LiveDDrawObjects().Locked, 0);
}

}  // namespace
