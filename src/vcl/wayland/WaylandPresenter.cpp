#include "WaylandPresenter.h"

#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "ClientArea.h"
#include "SurfaceCopy.h"

namespace {

// Three buffers: one the compositor shows, one it may still read, one to write.
constexpr std::size_t MaxBuffers = 3;

void BindGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                std::uint32_t version) {
  auto& bound = *static_cast<WaylandPresenter::Globals*>(data);
  if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
    bound.Compositor = static_cast<wl_compositor*>(
        wl_registry_bind(registry, name, &wl_compositor_interface, std::min(version, 3u)));
    bound.CompositorVersion = std::min(version, 3u);
  } else if (std::strcmp(interface, wl_subcompositor_interface.name) == 0) {
    bound.Subcompositor = static_cast<wl_subcompositor*>(
        wl_registry_bind(registry, name, &wl_subcompositor_interface, 1));
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
    bound.Shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  }
}

// The listener needs a function for this event too, as libwayland aborts on a null entry.
void ForgetGlobal(void*, wl_registry*, std::uint32_t) {}

// A whole number that `value` is, within what floating point leaves of a product; 0 otherwise.
int WholeNumber(qreal value) {
  const qreal rounded = std::round(value);
  return rounded >= 1 && std::abs(value - rounded) < 1e-6 ? static_cast<int>(rounded) : 0;
}

const wl_registry_listener RegistryListener = {BindGlobal, ForgetGlobal};

// The rows of the area below its lowest control, which Qt draws.
QRect RowsBelowControls(const ClientArea& area) {
  // QRect's bottom is the last row inside, hence the + 1: a control at y 0 and 25 high has bottom
  // 24, so the rows start at 25, and an area 480 high leaves 455. Controls reaching the lower edge
  // leave an empty rectangle, which MakeSubsurface rejects.
  int top = 0;
  for (const QObject* child : area.children()) {
    const auto* control = qobject_cast<const QWidget*>(child);
    if (control != nullptr && !control->isHidden())
      top = std::max(top, control->geometry().bottom() + 1);
  }
  return QRect(0, top, area.width(), std::max(0, area.height() - top));
}

}  // namespace

WaylandPresenter::Buffer::~Buffer() {
  if (Handle != nullptr) wl_buffer_destroy(Handle);
  if (Address != nullptr) munmap(Address, Bytes);
}

std::unique_ptr<ScreenPresenter> WaylandPresenter::Open(ClientArea& area, std::string& whyNot) {
  if (QGuiApplication::platformName() != QLatin1String("wayland")) {
    whyNot = "Qt runs on its " + QGuiApplication::platformName().toStdString() + " platform";
    return nullptr;
  }
  std::unique_ptr<WaylandPresenter> presenter(new WaylandPresenter(area));
  // A presenter that fails half way is destroyed here; its destructor therefore tests every handle
  // for null.
  if (!presenter->Connect(whyNot) || !presenter->MakeSubsurface(whyNot)) return nullptr;
  return presenter;
}

bool WaylandPresenter::Connect(std::string& whyNot) {
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  FDisplay = native != nullptr
                 ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
                 : nullptr;
  if (FDisplay == nullptr) {
    whyNot = "Qt names no Wayland display";
    return false;
  }
  FQueue = wl_display_create_queue(FDisplay);
  FDisplayOnQueue = static_cast<wl_display*>(wl_proxy_create_wrapper(FDisplay));
  if (FQueue == nullptr || FDisplayOnQueue == nullptr) {
    whyNot = "no event queue of its own";
    return false;
  }
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(FDisplayOnQueue), FQueue);
  FRegistry = wl_display_get_registry(FDisplayOnQueue);
  wl_registry_add_listener(FRegistry, &RegistryListener, &FBound);
  if (wl_display_roundtrip_queue(FDisplay, FQueue) < 0) {
    whyNot = "the compositor's connection broke";
    return false;
  }
  if (FBound.Compositor == nullptr || FBound.Subcompositor == nullptr || FBound.Shm == nullptr) {
    whyNot = "the compositor lacks subsurfaces or shared memory";
    return false;
  }
  FCompositorVersion = FBound.CompositorVersion;
  return true;
}

// A scaled window's buffers hold each of the window's pixels as a block of `FPixelScale` squared
// pixels, which the compositor takes at the window surface's own buffer scale (the output's scale,
// or the next whole number above a fractional one, which it scales down again); Qt's own factor
// (QT_SCALE_FACTOR) scales the surface's coordinates. Only whole factors map the window's pixels
// onto whole blocks.
bool WaylandPresenter::TakeScale(const QWindow& window, std::string& whyNot) {
  const qreal total = window.devicePixelRatio();
  const qreal native = window.handle() != nullptr ? window.handle()->devicePixelRatio() : 1.0;
  FPixelScale = WholeNumber(total);
  FBufferScale = WholeNumber(native);
  FQtScale = WholeNumber(total / native);
  if (FPixelScale == 0 || FBufferScale == 0 || FQtScale == 0) {
    whyNot = "the window is scaled by " + QString::number(total).toStdString() +
             (FPixelScale == 0 ? ", not a whole number" : ", of which Qt's own part by a fraction");
    return false;
  }
  if (FBufferScale > 1 && FCompositorVersion < 3) {
    whyNot = "the compositor takes no scaled buffers";
    return false;
  }
  return true;
}

bool WaylandPresenter::MakeSubsurface(std::string& whyNot) {
  QWindow* window = FArea.window()->windowHandle();
  auto* parent = static_cast<wl_surface*>(
      QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", window));
  if (parent == nullptr) {
    whyNot = "the window has no Wayland surface";
    return false;
  }
  if (!TakeScale(*window, whyNot)) return false;
  FRows = RowsBelowControls(FArea);
  if (FRows.isEmpty()) {
    whyNot = "no rows lie below the controls";
    return false;
  }
  FSurface = wl_compositor_create_surface(FBound.Compositor);
  FSubsurface = wl_subcompositor_get_subsurface(FBound.Subcompositor, FSurface, parent);
  // Its commits show at once, not with the window's next one; the pointer stays the window's.
  wl_subsurface_set_desync(FSubsurface);
  wl_region* nowhere = wl_compositor_create_region(FBound.Compositor);
  wl_surface_set_input_region(FSurface, nowhere);
  wl_region_destroy(nowhere);
  // Qt draws its window decoration inside the window's surface, around the window.
  const QMargins frame = window->frameMargins();
  const QPoint offset = FArea.mapTo(FArea.window(), FRows.topLeft());
  wl_surface_set_buffer_scale(FSurface, FBufferScale);
  wl_subsurface_set_position(FSubsurface, (frame.left() + offset.x()) * FQtScale,
                             (frame.top() + offset.y()) * FQtScale);
  // The position takes effect with the window's next commit.
  FArea.window()->update();
  return true;
}

WaylandPresenter::~WaylandPresenter() {
  FBuffers.clear();
  if (FSubsurface != nullptr) wl_subsurface_destroy(FSubsurface);
  if (FSurface != nullptr) wl_surface_destroy(FSurface);
  if (FBound.Shm != nullptr) wl_shm_destroy(FBound.Shm);
  if (FBound.Subcompositor != nullptr) wl_subcompositor_destroy(FBound.Subcompositor);
  if (FBound.Compositor != nullptr) wl_compositor_destroy(FBound.Compositor);
  if (FRegistry != nullptr) wl_registry_destroy(FRegistry);
  if (FDisplayOnQueue != nullptr) wl_proxy_wrapper_destroy(FDisplayOnQueue);
  if (FDisplay != nullptr) wl_display_flush(FDisplay);
  if (FQueue != nullptr) wl_event_queue_destroy(FQueue);
}

bool WaylandPresenter::Break(std::string why) {
  FBroke = std::move(why);
  return false;
}

std::unique_ptr<WaylandPresenter::Buffer> WaylandPresenter::NewBuffer() {
  auto buffer = std::make_unique<Buffer>();
  buffer->Width = FRows.width() * FPixelScale;
  buffer->Height = FRows.height() * FPixelScale;
  buffer->Pitch = 4 * buffer->Width;
  buffer->Bytes = static_cast<std::size_t>(buffer->Pitch) * buffer->Height;
  const int file = memfd_create("lumaris-wayland", MFD_CLOEXEC);
  if (file < 0) return nullptr;
  void* address = MAP_FAILED;
  if (ftruncate(file, static_cast<off_t>(buffer->Bytes)) == 0)
    address = mmap(nullptr, buffer->Bytes, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
  if (address == MAP_FAILED) {
    close(file);
    return nullptr;
  }
  buffer->Address = address;
  wl_shm_pool* pool =
      wl_shm_create_pool(FBound.Shm, file, static_cast<std::int32_t>(buffer->Bytes));
  buffer->Handle = wl_shm_pool_create_buffer(pool, 0, buffer->Width, buffer->Height, buffer->Pitch,
                                             WL_SHM_FORMAT_ARGB8888);
  // The buffer keeps the pool's memory; the connection has sent the file.
  wl_shm_pool_destroy(pool);
  close(file);
  static const wl_buffer_listener released = {
      [](void* data, wl_buffer*) { static_cast<Buffer*>(data)->Held = false; }};
  wl_buffer_add_listener(buffer->Handle, &released, buffer.get());
  buffer->Stale = QRect(QPoint(0, 0), FRows.size());  // nothing of the window in it yet
  return buffer;
}

WaylandPresenter::Buffer* WaylandPresenter::FreeBuffer() {
  while (true) {
    // Releases that Qt's reader of the connection queued for this presenter.
    if (wl_display_dispatch_queue_pending(FDisplay, FQueue) < 0) return nullptr;
    for (const auto& buffer : FBuffers) {
      if (!buffer->Held) return buffer.get();
    }
    if (FBuffers.size() < MaxBuffers) {
      std::unique_ptr<Buffer> buffer = NewBuffer();
      if (!buffer) return nullptr;
      FBuffers.push_back(std::move(buffer));
      return FBuffers.back().get();
    }
    // Every buffer is still the compositor's: wait for its release.
    if (wl_display_dispatch_queue(FDisplay, FQueue) < 0) return nullptr;
  }
}

bool WaylandPresenter::Show(const QRect& rect) {
  if (!FBroke.empty()) return false;
  if (FArea.height() - FRows.y() != FRows.height() || FArea.width() != FRows.width())
    return Break("the window changed its size");
  const QWindow* window = FArea.window()->windowHandle();
  if (window == nullptr || WholeNumber(window->devicePixelRatio()) != FPixelScale)
    return Break("the window's scale changed");
  // Qt shows what lies beside the subsurface, with the controls.
  const QRegion beside = QRegion(rect) - FRows;
  if (!beside.isEmpty()) FArea.repaint(beside);
  const QRect below = rect & FRows;
  return below.isEmpty() || ShowBelowControls(below);
}

bool WaylandPresenter::ShowBelowControls(const QRect& rect) {
  const QRect local = rect.translated(-FRows.topLeft());
  for (const auto& buffer : FBuffers) buffer->Stale |= local;
  Buffer* buffer = FreeBuffer();
  if (buffer == nullptr) {
    return Break(wl_display_get_error(FDisplay) != 0 ? "the compositor's connection broke"
                                                     : "no shared memory for a buffer");
  }
  const SurfaceView source = FArea.View();
  const SurfaceView dest{static_cast<BYTE*>(buffer->Address), buffer->Width, buffer->Height,
                         buffer->Pitch, PixelFormat::Rgb32()};
  for (const QRect& part : buffer->Stale) {
    if (!CopySurfaceRectOpaqueScaled(source, part.x(), part.y() + FRows.y(), dest, part.x(),
                                     part.y(), part.width(), part.height(), FPixelScale))
      return Break("the window's pixels have no layout to copy");
  }
  buffer->Stale = QRegion();
  wl_surface_attach(FSurface, buffer->Handle, 0, 0);
  // Damage is in the surface's coordinates, which Qt's own factor scales.
  wl_surface_damage(FSurface, local.x() * FQtScale, local.y() * FQtScale, local.width() * FQtScale,
                    local.height() * FQtScale);
  FCommitted = buffer;
  wl_surface_commit(FSurface);
  buffer->Held = true;
  if (wl_display_flush(FDisplay) < 0 && errno != EAGAIN)
    return Break("the compositor's connection broke");
  return true;
}

HandedPixels WaylandPresenter::Handed(const QRect& rect) const {
  if (!FRows.contains(rect) || FCommitted == nullptr) return FArea.StorePixels(rect);
  const QImage buffer(static_cast<const uchar*>(FCommitted->Address), FCommitted->Width,
                      FCommitted->Height, FCommitted->Pitch, QImage::Format_ARGB32);
  const QRect local = rect.translated(-FRows.topLeft());
  HandedPixels handed;
  handed.Scale = FPixelScale;
  handed.Pixels = buffer.copy(QRect(local.topLeft() * FPixelScale, local.size() * FPixelScale));
  return handed;
}

// A compositor reads a shared-memory buffer when it repaints, which may come well after the commit.
// The callback of a further, empty commit comes with the first repaint that shows it, and so
// after everything committed before it was read.
void WaylandPresenter::Finish() {
  if (!FBroke.empty() || FBuffers.empty()) return;
  bool repainted = false;
  static const wl_callback_listener listener = {
      [](void* data, wl_callback*, std::uint32_t) { *static_cast<bool*>(data) = true; }};
  wl_callback* callback = wl_surface_frame(FSurface);
  wl_callback_add_listener(callback, &listener, &repainted);
  wl_surface_commit(FSurface);
  while (!repainted) {
    if (wl_display_dispatch_queue(FDisplay, FQueue) < 0) {
      Break("the compositor's connection broke");
      break;
    }
  }
  wl_callback_destroy(callback);
}
