/*
 * Checks the DirectDraw object from creation to its last release: its reference counts, the
 * interfaces it hands out, and the arguments it accepts or refuses when asked for a cooperative
 * level, a surface or a clipper. Release returns the number of references left, and
 * LiveDDrawObjects tells how many objects of a kind exist, so the tests can follow lifetimes from
 * outside. Refused creations must return null and leave no object behind.
 */
#include "DirectDrawObject.h"

#include "DDrawTestSupport.h"

namespace {

using DirectDrawObjectTest = DDrawTest;

// The count goes from 1 after creation to 2 after the query, then to 1 and 0 with the two
// releases. Raw pointers are used so that each Release result can be checked.
TEST_F(DirectDrawObjectTest, QueryInterfaceHandsOutTheSecondInterfaceWithAReference) {
  IDirectDraw* directDraw = nullptr;
  ASSERT_EQ(DirectDrawCreate(nullptr, &directDraw, nullptr), DD_OK);
  ASSERT_NE(directDraw, nullptr);
  EXPECT_EQ(LiveDDrawObjects().DirectDraw, 1);
  void* second = nullptr;
  ASSERT_EQ(directDraw->QueryInterface(IID_IDirectDraw2, &second), DD_OK);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(directDraw->Release(), 1u) << "the second interface keeps the object";
  EXPECT_EQ(LiveDDrawObjects().DirectDraw, 1);
  // The void pointer was filled in as an IDirectDraw2, so it must be cast back to exactly that
  // type.
  EXPECT_EQ(static_cast<IDirectDraw2*>(second)->Release(), 0u);
  EXPECT_EQ(LiveDDrawObjects().DirectDraw, 0);
  EXPECT_EQ(DDrawReleaseErrors(), 0);
}

TEST_F(DirectDrawObjectTest, OtherInterfacesAreRefused) {
  InterfaceRef<IDirectDraw> directDraw;
  ASSERT_EQ(DirectDrawCreate(nullptr, directDraw.Receive(), nullptr), DD_OK);
  GUID other = IID_IDirectDraw2;
  // Flipping one bit gives an identifier that differs from the known one as little as possible, so
  // a partial comparison would be caught.
  other.Data1 ^= 1;
  void* object = &other;
  EXPECT_EQ(directDraw->QueryInterface(other, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  // A result of 2 means that the count was still 1 after the refusal. The Release below takes this
  // extra reference back and leaves the last one to directDraw.
  EXPECT_EQ(directDraw->AddRef(), 2u) << "a refused query takes no reference";
  EXPECT_EQ(directDraw->Release(), 1u);
}

TEST_F(DirectDrawObjectTest, CreateRefusesADriverAndAggregation) {
  // Serves as any non-null GUID here; a driver is refused whatever it names.
  GUID driver = IID_IDirectDraw2;
  IDirectDraw* directDraw = nullptr;
  EXPECT_EQ(DirectDrawCreate(&driver, &directDraw, nullptr), DDERR_INVALIDPARAMS);
  EXPECT_EQ(directDraw, nullptr);
  EXPECT_EQ(DirectDrawCreate(nullptr, nullptr, nullptr), DDERR_INVALIDPARAMS);
}

TEST_F(DirectDrawObjectTest, ReleaseOfADeadObjectIsCountedNotFollowed) {
  IDirectDraw* directDraw = nullptr;
  ASSERT_EQ(DirectDrawCreate(nullptr, &directDraw, nullptr), DD_OK);
  EXPECT_EQ(directDraw->Release(), 0u);
  // The object has already reached zero references, so this call must return 0 again and add one
  // to the release errors. ClearDDrawFaults resets that count as well as the faults.
  EXPECT_EQ(directDraw->Release(), 0u);
  EXPECT_EQ(DDrawReleaseErrors(), 1);
  ClearDDrawFaults();
  EXPECT_EQ(DDrawReleaseErrors(), 0);
}

TEST_F(DirectDrawObjectTest, CooperativeLevelNeedsARegisteredWindowAndNormalUse) {
  InterfaceRef<IDirectDraw2> directDraw;
  MakeDirectDraw(directDraw);
  RegisteredWindow window(20, 10, {0, 0});
  struct Case {
    const char* Name;
    HWND Window;
    DWORD Flags;
    HRESULT Expected;
  };
  const Case cases[] = {
      {"registered, normal", window.Handle, DDSCL_NORMAL, DD_OK},
      {"no window", nullptr, DDSCL_NORMAL, DDERR_INVALIDPARAMS},
      {"exclusive", window.Handle, 0x11, DDERR_INVALIDPARAMS},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(directDraw->SetCooperativeLevel(c.Window, c.Flags), c.Expected) << c.Name;
  }
}

TEST_F(DirectDrawObjectTest, CreateSurfaceChecksTheRequest) {
  InterfaceRef<IDirectDraw2> directDraw;
  MakeDirectDraw(directDraw);
  struct Case {
    const char* Name;
    DDSURFACEDESC Request;
  };
  // Takes the description by value, so each entry changes its own copy of a request that is
  // otherwise valid.
  auto with = [](DDSURFACEDESC desc, auto change) {
    change(desc);
    return desc;
  };
  // Each entry spoils one aspect of a good request, so a refusal points to that check. Flags of 6
  // are height and width without caps, and flags of 1 are caps alone, though the width and height
  // fields are still filled in.
  const Case cases[] = {
      {"record size of the 32-bit platform",
       with(PlainRequest(4, 4), [](DDSURFACEDESC& d) { d.dwSize = 108; })},
      {"record size 0", with(PlainRequest(4, 4), [](DDSURFACEDESC& d) { d.dwSize = 0; })},
      {"no caps flag", with(PlainRequest(4, 4), [](DDSURFACEDESC& d) { d.dwFlags = 6; })},
      {"pixel format asked for",
       with(PlainRequest(4, 4), [](DDSURFACEDESC& d) { d.dwFlags |= DDSD_PIXELFORMAT; })},
      {"no caps", PlainRequest(4, 4, 0)},
      {"unknown caps", PlainRequest(4, 4, 0x4)},
      {"width 0", PlainRequest(0, 4)},
      {"height 0", PlainRequest(4, 0)},
      {"huge", PlainRequest(100000, 4)},
      {"plain without size", with(PlainRequest(4, 4), [](DDSURFACEDESC& d) { d.dwFlags = 1; })},
      {"primary with a size",
       with(PrimaryRequest(), [](DDSURFACEDESC& d) { d.dwFlags |= DDSD_WIDTH | DDSD_HEIGHT; })},
  };
  // Copies each case, because CreateSurface takes a pointer to a description that is not const.
  for (Case c : cases) {
    // Any non-null address will do; it is never followed and only shows that the refusal sets the
    // pointer to null.
    IDirectDrawSurface* surface = reinterpret_cast<IDirectDrawSurface*>(&c);
    EXPECT_EQ(directDraw->CreateSurface(&c.Request, &surface, nullptr), DDERR_INVALIDPARAMS)
        << c.Name;
    EXPECT_EQ(surface, nullptr) << c.Name;
  }
  // This request is valid, so the three refusals below come from the null request, the null output
  // pointer and the outer object.
  DDSURFACEDESC request = PlainRequest(4, 4);
  IDirectDrawSurface* surface = nullptr;
  EXPECT_EQ(directDraw->CreateSurface(nullptr, &surface, nullptr), DDERR_INVALIDPARAMS);
  EXPECT_EQ(directDraw->CreateSurface(&request, nullptr, nullptr), DDERR_INVALIDPARAMS);
  EXPECT_EQ(directDraw->CreateSurface(&request, &surface, directDraw.Get()), DDERR_INVALIDPARAMS);
  EXPECT_EQ(LiveDDrawObjects().Surfaces, 0);
}

TEST_F(DirectDrawObjectTest, EveryKindOfSurfaceAndClipperIsMadeWithOneReference) {
  InterfaceRef<IDirectDraw2> directDraw;
  MakeDirectDraw(directDraw);
  DDSURFACEDESC requests[] = {PrimaryRequest(), PlainRequest(3, 2, DDSCAPS_OFFSCREENPLAIN),
                              PlainRequest(3, 2, DDSCAPS_SYSTEMMEMORY)};
  for (DDSURFACEDESC& request : requests) {
    IDirectDrawSurface* surface = nullptr;
    ASSERT_EQ(directDraw->CreateSurface(&request, &surface, nullptr), DD_OK)
        << "caps 0x" << std::hex << request.ddsCaps.dwCaps;
    // Stays 1 on each pass because the surface of the previous pass has been released; a Release
    // result of 0 shows that creation gave exactly one reference.
    EXPECT_EQ(LiveDDrawObjects().Surfaces, 1);
    EXPECT_EQ(surface->Release(), 0u);
  }
  IDirectDrawClipper* clipper = nullptr;
  EXPECT_EQ(directDraw->CreateClipper(1, &clipper, nullptr), DDERR_INVALIDPARAMS);
  ASSERT_EQ(directDraw->CreateClipper(0, &clipper, nullptr), DD_OK);
  EXPECT_EQ(LiveDDrawObjects().Clippers, 1);
  EXPECT_EQ(clipper->Release(), 0u);
}

TEST_F(DirectDrawObjectTest, SurfacesOutliveTheirDirectDrawObject) {
  InterfaceRef<IDirectDraw2> directDraw;
  MakeDirectDraw(directDraw);
  InterfaceRef<IDirectDrawSurface> surface;
  MakePlain(directDraw.Get(), 8, 8, surface);
  // Drops the test's only reference to the DirectDraw object while the surface is still in use;
  // locking and unlocking must go on working.
  directDraw.Clear();
  DDSURFACEDESC desc = EmptyDescription();
  EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  EXPECT_EQ(surface->Unlock(nullptr), DD_OK);
}

}  // namespace
