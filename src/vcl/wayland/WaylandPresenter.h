#pragma once
// The path to a Wayland compositor of the client area's own: the rows below the controls lie on a
// subsurface of the window, and a flush copies the rectangle into a shared-memory buffer of the
// presenter's own and commits it. The buffers hold alpha, set opaque as the copy writes them:
// Weston 10 showed buffers without alpha on a subsurface transparent black. Qt's
// Wayland backing store would copy its whole previous buffer into the next one at every flush the
// compositor had not yet released, and commit the controls with it. A buffer is written again
// only after the compositor released it; a flush waits only when every buffer is still held. The
// compositor's events for the presenter are dispatched on the user-interface thread, from a queue
// of its own. On a scaled output (or under Qt's own scale factor) each window pixel is a block of
// the buffer's pixels, exactly as Qt's X path scales it; a window scaled by a fraction of a pixel
// takes Qt's backing store.
#include <QRect>
#include <QRegion>
#include <memory>
#include <string>
#include <vector>

#include "ScreenPresenter.h"

struct wl_buffer;
struct wl_compositor;
struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct wl_shm;
struct wl_subcompositor;
struct wl_subsurface;
struct wl_surface;
class QWindow;

class WaylandPresenter final : public ScreenPresenter {
 public:
  // Null, with the reason in `whyNot`, when Qt does not run on Wayland or the compositor lacks
  // what this path needs.
  static std::unique_ptr<ScreenPresenter> Open(ClientArea& area, std::string& whyNot);
  ~WaylandPresenter() override;

  const char* Name() const override { return "Wayland buffers of the program's own"; }
  bool Show(const QRect& rect) override;
  std::string Failure() const override { return FBroke; }
  void Finish() override;
  // The last committed buffer where the rectangle lies on the subsurface; Qt's store elsewhere.
  HandedPixels Handed(const QRect& rect) const override;

  // The compositor's globals, bound on the presenter's queue.
  struct Globals {
    wl_compositor* Compositor = nullptr;
    wl_subcompositor* Subcompositor = nullptr;
    wl_shm* Shm = nullptr;
    unsigned CompositorVersion = 0;
  };

 private:
  struct Buffer {
    ~Buffer();
    wl_buffer* Handle = nullptr;
    void* Address = nullptr;
    std::size_t Bytes = 0;
    int Width = 0;
    int Height = 0;
    int Pitch = 0;
    bool Held = false;  // attached and not yet released by the compositor
    QRegion Stale;      // flushed since this buffer was last written, in the subsurface's rows
  };

  explicit WaylandPresenter(ClientArea& area) : FArea(area) {}
  bool Connect(std::string& whyNot);
  bool TakeScale(const QWindow& window, std::string& whyNot);
  bool MakeSubsurface(std::string& whyNot);
  // A buffer the compositor does not hold, of the subsurface's size; waits for one when all are.
  Buffer* FreeBuffer();
  std::unique_ptr<Buffer> NewBuffer();
  bool ShowBelowControls(const QRect& rect);
  bool Break(std::string why);

  ClientArea& FArea;
  wl_display* FDisplay = nullptr;  // Qt's connection
  wl_event_queue* FQueue = nullptr;
  wl_display* FDisplayOnQueue = nullptr;  // a wrapper of Qt's display that sends to Queue
  wl_registry* FRegistry = nullptr;
  Globals FBound;
  wl_surface* FSurface = nullptr;
  wl_subsurface* FSubsurface = nullptr;
  QRect FRows;  // the area's rectangle the subsurface covers
  std::vector<std::unique_ptr<Buffer>> FBuffers;
  std::string FBroke;
  const Buffer* FCommitted = nullptr;  // the buffer last committed
  unsigned FCompositorVersion = 0;
  int FPixelScale = 1;   // buffer pixels a window pixel spans, each way
  int FBufferScale = 1;  // the buffer scale the compositor is told
  int FQtScale = 1;      // surface coordinates a window pixel spans (Qt's own factor)
};
