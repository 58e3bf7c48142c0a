/*
 * Checks which windows a clipper accepts: SetHWnd takes a registered window with zero flags and
 * refuses anything else tried here with DDERR_INVALIDPARAMS. The clipper also refuses a query for
 * an interface it does not have.
 */
#include "DirectDrawClipper.h"

#include "DDrawTestSupport.h"

namespace {

using DirectDrawClipperTest = DDrawTest;

TEST_F(DirectDrawClipperTest, FollowsARegisteredWindowOnly) {
  InterfaceRef<IDirectDraw2> directDraw;
  MakeDirectDraw(directDraw);
  InterfaceRef<IDirectDrawClipper> clipper;
  ASSERT_EQ(directDraw->CreateClipper(0, clipper.Receive(), nullptr), DD_OK);
  RegisteredWindow window(10, 10, {0, 0});
  RegisteredWindow gone(10, 10, {0, 0});
  const HWND goneHandle = gone.Handle;
  UnregisterWindow(goneHandle);
  struct Case {
    const char* Name;
    DWORD Flags;
    HWND Window;
    HRESULT Expected;
  };
  // The accepted case must stay first. It gives the clipper a window, and the check after the loop
  // shows that the three refusals did not replace it.
  const Case cases[] = {
      {"registered", 0, window.Handle, DD_OK},
      {"no window", 0, nullptr, DDERR_INVALIDPARAMS},
      {"unregistered", 0, goneHandle, DDERR_INVALIDPARAMS},
      {"flags", 1, window.Handle, DDERR_INVALIDPARAMS},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(clipper->SetHWnd(c.Flags, c.Window), c.Expected) << c.Name;
  }
  EXPECT_EQ(static_cast<DirectDrawClipper*>(clipper.Get())->Window(), window.Handle)
      << "a refused window leaves the clipper as it was";
  void* object = nullptr;
  EXPECT_EQ(clipper->QueryInterface(IID_IDirectDraw2, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
}

}  // namespace
