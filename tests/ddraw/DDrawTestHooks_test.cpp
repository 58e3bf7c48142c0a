/*
 * Checks the hooks that make a chosen DirectDraw operation fail on demand. FailDDrawOperation
 * names an operation and a code, and optionally how many calls fail and how many pass first;
 * ClearDDrawFaults drops what is left. The fixture builds a full set of working objects before a
 * fault is set, then the tests call through the ordinary interfaces and compare the results. A
 * failed creation must also leave a null pointer and no live object.
 */
#include "DDrawTestHooks.h"

#include <functional>
#include <string>

#include "DDrawTestSupport.h"

namespace {

// The members are public because the lambdas in the table belong to a class derived from this one,
// and C++ would not let them reach protected members through a plain DDrawFaultsTest reference.
class DDrawFaultsTest : public DDrawTest {
 public:  // the table's calls reach the objects
  void SetUp() override {
    // The base goes first: it installs the display whose format RegisteredWindow reads when it is
    // constructed.
    DDrawTest::SetUp();
    Window = std::make_unique<RegisteredWindow>(32, 32, POINT{0, 0});
  }
  void TearDown() override {
    // The references must be dropped before the base's TearDown, which expects no DirectDraw
    // objects to be left; the members' own destructors run only after that check. The window goes
    // after the clipper that was given its handle.
    Plain.Clear();
    Primary.Clear();
    Clipper.Clear();
    DirectDraw.Clear();
    Window.reset();
    DDrawTest::TearDown();
  }
  // Makes every object the operations below work on, without any fault.
  void MakeObjects() {
    MakeDirectDraw(DirectDraw);
    DDSURFACEDESC request = PrimaryRequest();
    ASSERT_EQ(DirectDraw->CreateSurface(&request, Primary.Receive(), nullptr), DD_OK);
    ASSERT_EQ(DirectDraw->CreateClipper(0, Clipper.Receive(), nullptr), DD_OK);
    ASSERT_EQ(Clipper->SetHWnd(0, Window->Handle), DD_OK);
    ASSERT_EQ(Primary->SetClipper(Clipper.Get()), DD_OK);
    MakePlain(DirectDraw.Get(), 8, 8, Plain);
  }

  std::unique_ptr<RegisteredWindow> Window;
  InterfaceRef<IDirectDraw2> DirectDraw;
  InterfaceRef<IDirectDrawSurface> Primary;
  InterfaceRef<IDirectDrawClipper> Clipper;
  InterfaceRef<IDirectDrawSurface> Plain;
};

TEST_F(DDrawFaultsTest, EachOperationFailsWithTheChosenCode) {
  // The top bit is set, so SUCCEEDED and FAILED treat it as a failure; the GetDC, ReleaseDC and
  // Lock entries branch on that.
  constexpr HRESULT code = static_cast<HRESULT>(0x88760999);
  struct Case {
    const char* Name;
    DDrawOperation Operation;
    // Runs twice on the same shared objects, first with the fault and then without, so it must
    // give back whatever it acquires.
    std::function<HRESULT(DDrawFaultsTest&)> Call;
  };
  const Case cases[] = {
      {"DirectDrawCreate", DDrawOperation::DirectDrawCreate,
       [](DDrawFaultsTest&) {
         InterfaceRef<IDirectDraw> directDraw;
         return DirectDrawCreate(nullptr, directDraw.Receive(), nullptr);
       }},
      {"QueryInterface", DDrawOperation::QueryInterface,
       [](DDrawFaultsTest&) {
         InterfaceRef<IDirectDraw> directDraw;
         // The fault is set for QueryInterface alone, so this creation succeeds and supplies the
         // first interface to ask.
         DirectDrawCreate(nullptr, directDraw.Receive(), nullptr);
         InterfaceRef<IDirectDraw2> second;
         return directDraw->QueryInterface(IID_IDirectDraw2, second.ReceiveVoid());
       }},
      {"SetCooperativeLevel", DDrawOperation::SetCooperativeLevel,
       [](DDrawFaultsTest& t) {
         return t.DirectDraw->SetCooperativeLevel(t.Window->Handle, DDSCL_NORMAL);
       }},
      {"CreatePrimarySurface", DDrawOperation::CreatePrimarySurface,
       [](DDrawFaultsTest& t) {
         // Primary and plain surfaces both go through CreateSurface but count as separate
         // operations; the caps in the request decide which fault applies. The unfaulted call
         // makes a second primary beside the fixture's.
         DDSURFACEDESC request = PrimaryRequest();
         InterfaceRef<IDirectDrawSurface> surface;
         return t.DirectDraw->CreateSurface(&request, surface.Receive(), nullptr);
       }},
      {"CreateSurface", DDrawOperation::CreateSurface,
       [](DDrawFaultsTest& t) {
         DDSURFACEDESC request = PlainRequest(4, 4);
         InterfaceRef<IDirectDrawSurface> surface;
         return t.DirectDraw->CreateSurface(&request, surface.Receive(), nullptr);
       }},
      {"CreateClipper", DDrawOperation::CreateClipper,
       [](DDrawFaultsTest& t) {
         InterfaceRef<IDirectDrawClipper> clipper;
         return t.DirectDraw->CreateClipper(0, clipper.Receive(), nullptr);
       }},
      {"SetHWnd", DDrawOperation::SetHWnd,
       [](DDrawFaultsTest& t) { return t.Clipper->SetHWnd(0, t.Window->Handle); }},
      {"SetClipper", DDrawOperation::SetClipper,
       [](DDrawFaultsTest& t) { return t.Primary->SetClipper(t.Clipper.Get()); }},
      {"GetPixelFormat", DDrawOperation::GetPixelFormat,
       [](DDrawFaultsTest& t) {
         DDPIXELFORMAT format{};
         format.dwSize = sizeof(DDPIXELFORMAT);
         return t.Primary->GetPixelFormat(&format);
       }},
      {"GetSurfaceDesc", DDrawOperation::GetSurfaceDesc,
       [](DDrawFaultsTest& t) {
         DDSURFACEDESC desc = EmptyDescription();
         return t.Plain->GetSurfaceDesc(&desc);
       }},
      {"GetDC", DDrawOperation::GetDC,
       [](DDrawFaultsTest& t) {
         HDC dc = nullptr;
         const HRESULT result = t.Plain->GetDC(&dc);
         // A failed GetDC gives nothing to release. After a success the DC has to go back, so that
         // the surface is free for the entries that follow.
         if (SUCCEEDED(result)) t.Plain->ReleaseDC(dc);
         return result;
       }},
      {"ReleaseDC", DDrawOperation::ReleaseDC,
       [](DDrawFaultsTest& t) {
         HDC dc = nullptr;
         t.Plain->GetDC(&dc);
         const HRESULT result = t.Plain->ReleaseDC(dc);
         // When the fault hits the first release, the surface still holds its DC. The fault is
         // used up by then, so a second release really frees it.
         if (FAILED(result)) t.Plain->ReleaseDC(dc);
         return result;
       }},
      {"Lock", DDrawOperation::Lock,
       [](DDrawFaultsTest& t) {
         DDSURFACEDESC desc = EmptyDescription();
         const HRESULT result = t.Plain->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
         if (SUCCEEDED(result)) t.Plain->Unlock(nullptr);
         return result;
       }},
      {"Restore", DDrawOperation::Restore, [](DDrawFaultsTest& t) { return t.Primary->Restore(); }},
      {"Blt", DDrawOperation::Blt,
       [](DDrawFaultsTest& t) {
         RECT dest{0, 0, 8, 8};
         return t.Primary->Blt(&dest, t.Plain.Get(), nullptr, DDBLT_WAIT, nullptr);
       }},
  };
  // Has to come before any fault is set, because this setup uses several of the same operations
  // and would consume the fault itself.
  MakeObjects();
  for (const Case& c : cases) {
    FailDDrawOperation(c.Operation, code);
    EXPECT_EQ(c.Call(*this), code) << c.Name;
    EXPECT_EQ(c.Call(*this), DD_OK) << c.Name << ": the fault was for one call only";
    ClearDDrawFaults();
  }
}

TEST_F(DDrawFaultsTest, SkipAndTimesChooseTheFailingCalls) {
  MakeObjects();
  struct Case {
    int Times;
    int Skip;
    const char* Expected;  // one letter per call: f fails, o succeeds
  };
  // Skip calls succeed, then Times calls fail, and the rest succeed: 2 and 1 give "offo". A Times
  // of -1 keeps failing until the faults are cleared, and 0 never fails.
  const Case cases[] = {{1, 0, "fooo"}, {2, 1, "offo"}, {-1, 2, "ooffff"}, {0, 0, "oooo"}};
  for (const Case& c : cases) {
    FailDDrawOperation(DDrawOperation::CreateClipper, DDERR_OUTOFMEMORY, c.Times, c.Skip);
    std::string seen;
    // The length of the expected string sets how many calls are made.
    for (std::size_t call = 0; call < std::string(c.Expected).size(); ++call) {
      InterfaceRef<IDirectDrawClipper> clipper;
      const HRESULT result = DirectDraw->CreateClipper(0, clipper.Receive(), nullptr);
      seen += result == DDERR_OUTOFMEMORY ? 'f' : 'o';
      EXPECT_EQ(static_cast<bool>(clipper), result == DD_OK);
    }
    EXPECT_EQ(seen, c.Expected) << "times " << c.Times << ", skip " << c.Skip;
    ClearDDrawFaults();
  }
}

TEST_F(DDrawFaultsTest, AFailedCreationLeavesNothingBehind) {
  MakeDirectDraw(DirectDraw);
  FailDDrawOperation(DDrawOperation::CreateSurface, DDERR_OUTOFMEMORY);
  DDSURFACEDESC request = PlainRequest(4, 4);
  // Starts as a junk pointer that is never followed, so a null afterwards proves that the failed
  // call wrote it.
  IDirectDrawSurface* surface = reinterpret_cast<IDirectDrawSurface*>(this);
  EXPECT_EQ(DirectDraw->CreateSurface(&request, &surface, nullptr), DDERR_OUTOFMEMORY);
  EXPECT_EQ(surface, nullptr);
  EXPECT_EQ(LiveDDrawObjects().Surfaces, 0);
}

}  // namespace
