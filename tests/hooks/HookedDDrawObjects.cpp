// The test programs' DirectDraw objects: the stand-in's own, with each operation asking for an
// injected fault where the driver would fail it (on a live object, after the checks of the
// caller's records), and with every object, lock, bad release and primary Blt counted. Their
// factories stand in for the program's (src/ddraw/DDrawObjectFactory.cpp) at link time.
#include <utility>

#include "DDrawObjectFactory.h"
#include "DDrawTestHooks.h"
#include "DirectDrawClipper.h"
#include "DirectDrawObject.h"
#include "DirectDrawSurface.h"

namespace {

// The fault injected into this call of the operation; a dead object fails as it always does.
HRESULT FaultOf(const CountedObject& object, DDrawOperation operation) {
  // The check for a live object comes first so that a call on a dead one doesn't use up a pending
  // fault.
  return object.Alive() ? InjectedFault(operation) : DD_OK;
}

// An object of the stand-in, counted while alive; a reference call on a dead one is a bad release.
template <class Object, DDrawObjectKind Kind>
class Counted : public Object {
 public:
  // Forwards whatever the base constructor takes, so one template serves the clipper, which takes
  // nothing, and the surface, which takes its size and caps.
  template <class... Args>
  explicit Counted(Args&&... args) : Object(std::forward<Args>(args)...) {
    // Runs after the base is constructed, so a constructor that throws leaves the count unchanged.
    CountLiveObject(Kind, +1);
  }
  ULONG AddRef() override {
    if (!this->Alive()) CountReleaseError();
    return Object::AddRef();
  }
  ULONG Release() override {
    // Must be checked before the base call, which may itself release the last reference; checked
    // afterwards, a correct final release would be counted as an error.
    if (!this->Alive()) CountReleaseError();
    return Object::Release();
  }

 protected:
  // The live count drops when the object is freed, not in a destructor, because a shell of it
  // stays behind for the rest of the run.
  void Free() override {
    Object::Free();
    CountLiveObject(Kind, -1);
  }
};

class HookedDirectDraw final : public Counted<DirectDrawObject, DDrawObjectKind::DirectDraw> {
 public:
  HRESULT QueryInterface(const GUID& iid, void** object) override {
    // A null output pointer skips the fault and goes to the base, which gives its own answer. The
    // fault stays pending for the next valid call.
    if (object != nullptr) {
      if (const HRESULT fault = FaultOf(*this, DDrawOperation::QueryInterface); FAILED(fault)) {
        *object = nullptr;
        return fault;
      }
    }
    return DirectDrawObject::QueryInterface(iid, object);
  }
  HRESULT SetCooperativeLevel(HWND window, DWORD flags) override {
    if (const HRESULT fault = FaultOf(*this, DDrawOperation::SetCooperativeLevel); FAILED(fault)) {
      return fault;
    }
    return DirectDrawObject::SetCooperativeLevel(window, flags);
  }
};

// Setting the window is the one clipper operation with a fault of its own; creating a clipper
// fails in the factory below.
class HookedClipper final : public Counted<DirectDrawClipper, DDrawObjectKind::Clipper> {
 public:
  HRESULT SetHWnd(DWORD flags, HWND window) override {
    if (const HRESULT fault = FaultOf(*this, DDrawOperation::SetHWnd); FAILED(fault)) return fault;
    return DirectDrawClipper::SetHWnd(flags, window);
  }
};

class HookedSurface final : public Counted<DirectDrawSurface, DDrawObjectKind::Surface> {
 public:
  using Counted::Counted;

  HRESULT Blt(RECT* destRect, IDirectDrawSurface* source, RECT* sourceRect, DWORD flags,
              DDBLTFX* effects) override {
    // A record of the wrong size is left for the base to judge, so the pending fault isn't spent
    // on a call whose arguments are bad.
    const bool effectsChecked = effects == nullptr || effects->dwSize == sizeof(DDBLTFX);
    const HRESULT fault = effectsChecked ? FaultOf(*this, DDrawOperation::Blt) : DD_OK;
    const HRESULT result =
        FAILED(fault) ? fault
                      : DirectDrawSurface::Blt(destRect, source, sourceRect, flags, effects);
    // Recorded after the call so that the result is known, and for failed blits too, whether the
    // failure was injected or real.
    if (IsPrimary()) {
      // The cast gives null for a null source, as in a colour fill, so AreaOfBlt has to accept a
      // blit without a source surface.
      const BltArea area =
          AreaOfBlt(destRect, dynamic_cast<DirectDrawSurface*>(source), sourceRect);
      RecordPrimaryBlt(BltRecord{area.Dest, area.Source, flags, result}, effects);
    }
    return result;
  }
  HRESULT GetDC(HDC* dc) override {
    // As in QueryInterface, the fault waits for a call with somewhere to put the result; the
    // output is then set to null, so a caller can't go on with an old handle.
    if (dc != nullptr) {
      if (const HRESULT fault = FaultOf(*this, DDrawOperation::GetDC); FAILED(fault)) {
        *dc = nullptr;
        return fault;
      }
    }
    return DirectDrawSurface::GetDC(dc);
  }
  HRESULT ReleaseDC(HDC dc) override {
    // An injected failure returns before the base is called, so the context is still held and a
    // later ReleaseDC can succeed.
    if (const HRESULT fault = FaultOf(*this, DDrawOperation::ReleaseDC); FAILED(fault))
      return fault;
    return DirectDrawSurface::ReleaseDC(dc);
  }
  HRESULT GetPixelFormat(DDPIXELFORMAT* format) override {
    if (const HRESULT fault = FaultOf(*this, DDrawOperation::GetPixelFormat); FAILED(fault)) {
      return fault;
    }
    return DirectDrawSurface::GetPixelFormat(format);
  }
  HRESULT GetSurfaceDesc(DDSURFACEDESC* description) override {
    if (const HRESULT fault = FaultOf(*this, DDrawOperation::GetSurfaceDesc); FAILED(fault)) {
      return fault;
    }
    return DirectDrawSurface::GetSurfaceDesc(description);
  }
  HRESULT Lock(RECT* rect, DDSURFACEDESC* description, DWORD flags, HANDLE event) override {
    if (const HRESULT fault = FaultOf(*this, DDrawOperation::Lock); FAILED(fault)) return fault;
    const HRESULT result = DirectDrawSurface::Lock(rect, description, flags, event);
    // Counted only on success: an injected or real failure leaves nothing to unlock.
    if (SUCCEEDED(result)) CountLockedSurface(+1);
    return result;
  }
  // Has no fault to ask for. A failed unlock leaves the count as it was, so a surface still locked
  // stays visible in it.
  HRESULT Unlock(void* pointer) override {
    const HRESULT result = DirectDrawSurface::Unlock(pointer);
    if (SUCCEEDED(result)) CountLockedSurface(-1);
    return result;
  }
  HRESULT Restore() override {
    if (const HRESULT fault = FaultOf(*this, DDrawOperation::Restore); FAILED(fault)) return fault;
    return DirectDrawSurface::Restore();
  }
  HRESULT SetClipper(IDirectDrawClipper* clipper) override {
    if (const HRESULT fault = FaultOf(*this, DDrawOperation::SetClipper); FAILED(fault)) {
      return fault;
    }
    return DirectDrawSurface::SetClipper(clipper);
  }

 protected:
  // A surface freed while locked will get no matching Unlock, so its lock is taken off the count
  // here. The test for the lock comes before the base Free, which may clear that state.
  void Free() override {
    if (IsLocked()) CountLockedSurface(-1);
    Counted::Free();
  }
};

}  // namespace

// On a fault no object is made and the output pointer isn't written, so callers must look at the
// result first.
HRESULT NewDirectDrawObject(DirectDrawObject** made) {
  if (const HRESULT fault = InjectedFault(DDrawOperation::DirectDrawCreate); FAILED(fault)) {
    return fault;
  }
  *made = MakeDDrawObject<HookedDirectDraw>();
  return DD_OK;
}

HRESULT NewSurfaceObject(bool primary, int width, int height, DWORD caps,
                         DirectDrawSurface** made) {
  // The primary and picture surfaces have separate faults, so a test can let the primary be
  // created and fail a later picture surface.
  const DDrawOperation operation =
      primary ? DDrawOperation::CreatePrimarySurface : DDrawOperation::CreateSurface;
  if (const HRESULT fault = InjectedFault(operation); FAILED(fault)) return fault;
  *made = MakeDDrawObject<HookedSurface>(primary, width, height, caps);
  return DD_OK;
}

// The fault is asked for before the object exists, so a failed creation never enters the live
// counts.
HRESULT NewClipperObject(DirectDrawClipper** made) {
  if (const HRESULT fault = InjectedFault(DDrawOperation::CreateClipper); FAILED(fault)) {
    return fault;
  }
  *made = MakeDDrawObject<HookedClipper>();
  return DD_OK;
}
