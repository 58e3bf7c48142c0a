/*
 * Shows surface pixels in an X window through memory shared with the server, over an X connection
 * of its own. Open checks that the server and the window can take the pixels unconverted, then
 * Attach sets up the memory and the graphics context. Put cuts a rectangle into bands, and PutBand
 * copies each into the next of the buffers, used in turn, and asks the server to draw it. Put
 * returns without waiting for the last bands to be drawn; Finish waits for them. Errors may arrive
 * late, so they are gathered in Failed, which nothing here resets.
 */
#include "XShmPresenter.h"

#include <sys/mman.h>
#include <unistd.h>
#include <xcb/shm.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

#include "SurfaceCopy.h"

namespace {

// Two buffers, so that the next rectangle is written while the server may still read the last.
// Each holds 16 MiB, a 2048x2048 rectangle of 32-bit pixels; a larger one goes in bands of rows.
// The memory is only what is touched: a 320x300 picture uses 192 KB of each at 16 bits.
constexpr std::size_t BufferBytes = std::size_t{16} << 20;
constexpr std::size_t BufferCount = 2;

// XCB allocates replies and errors with malloc, so they must go back through free, not delete.
template <typename T>
struct ReplyFree {
  void operator()(T* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, ReplyFree<T>>;

// A file descriptor until it is handed to the connection, which closes it once it is sent.
struct FileDescriptor {
  int Value = -1;
  ~FileDescriptor() {
    if (Value >= 0) close(Value);
  }
  int Release() { return std::exchange(Value, -1); }
};

// The result points into the setup data, which belongs to the connection and lives only as long as
// it does.
const xcb_visualtype_t* FindVisual(const xcb_setup_t* setup, xcb_visualid_t id) {
  for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen)) {
    for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem;
         xcb_depth_next(&depth)) {
      for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem;
           xcb_visualtype_next(&visual)) {
        if (visual.data->visual_id == id) return visual.data;
      }
    }
  }
  return nullptr;
}

const xcb_format_t* FindPixmapFormat(const xcb_setup_t* setup, std::uint8_t depth) {
  for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem;
       xcb_format_next(&format)) {
    if (format.data->depth == depth) return format.data;
  }
  return nullptr;
}

// The masks must match exactly because the pixels are sent as they are, without conversion.
bool VisualCarries(const xcb_visualtype_t& visual, const PixelFormat& format) {
  return (visual._class == XCB_VISUAL_CLASS_TRUE_COLOR ||
          visual._class == XCB_VISUAL_CLASS_DIRECT_COLOR) &&
         visual.red_mask == format.RBitMask && visual.green_mask == format.GBitMask &&
         visual.blue_mask == format.BBitMask;
}

// Clamps where a plain cast would wrap: 40000 becomes 32767 and stays off to the right, instead of
// turning into a negative coordinate.
std::int16_t ToInt16(int value) {
  return static_cast<std::int16_t>(std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(),
                                                   std::numeric_limits<std::int16_t>::max()));
}

std::uint16_t ToUint16(int value) {
  return static_cast<std::uint16_t>(std::clamp<int>(value, 0, 65535));
}

}  // namespace

XShmPresenter::Mapping::~Mapping() {
  if (Address != nullptr) munmap(Address, Bytes);
}

// Returns null on refusal, with the reason in whyNot if one was given; whyNot isn't touched on
// success. A half-built presenter cleans up after itself on each early return.
std::unique_ptr<XShmPresenter> XShmPresenter::Open(const char* displayName, std::uint32_t window,
                                                   const PixelFormat& format, std::string* whyNot) {
  std::string ignored;
  std::string& why = whyNot != nullptr ? *whyNot : ignored;
  const auto refuse = [&why](const char* reason) {
    why = reason;
    return nullptr;
  };
  if (format.Palettized || !format.Rgb) return refuse("the display has no true-colour format");
  if (window == 0) return refuse("the window has no X window");
  std::unique_ptr<XShmPresenter> presenter(new XShmPresenter);
  presenter->Connection.reset(xcb_connect(displayName, nullptr));
  xcb_connection_t* c = presenter->Connection.get();
  // xcb_connect doesn't return null on failure; the error has to be asked for.
  if (xcb_connection_has_error(c)) return refuse("the X display does not answer a connection");
  const xcb_setup_t* setup = xcb_get_setup(c);
  // The window's pixels are stored little-endian, as the server must read them.
  if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
    return refuse("the X server takes images most significant byte first");
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
  if (shm == nullptr || !shm->present) return refuse("the X server lacks MIT-SHM");
  // Memory passed as a file arrived with version 1.2.
  const Reply<xcb_shm_query_version_reply_t> version(
      xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr));
  if (!version || version->major_version < 1 ||
      (version->major_version == 1 && version->minor_version < 2))
    return refuse("the X server's MIT-SHM is older than 1.2 and takes no memory file");
  const Reply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
  const Reply<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
  if (!geometry || !attributes) return refuse("the X server does not know the window");
  const xcb_visualtype_t* visual = FindVisual(setup, attributes->visual);
  const xcb_format_t* pixmapFormat = FindPixmapFormat(setup, geometry->depth);
  // The server's padding is given in bits. It must be whole bytes and not zero, since RowBytes
  // counts in bytes and divides by it.
  if (visual == nullptr || pixmapFormat == nullptr || !VisualCarries(*visual, format) ||
      pixmapFormat->bits_per_pixel != 8 * format.BytesPerPixel() ||
      pixmapFormat->scanline_pad % 8 != 0 || pixmapFormat->scanline_pad == 0)
    return refuse("the window's pixels are not the display format's pixels");
  presenter->Window = window;
  presenter->Depth = geometry->depth;
  presenter->BytesPerPixel = format.BytesPerPixel();
  presenter->ScanlinePad = pixmapFormat->scanline_pad / 8;
  if (!presenter->Attach()) return refuse("the X server refused the shared memory");
  return presenter;
}

// The buffers live in one memory file that the server maps as well, read-only.
bool XShmPresenter::Attach() {
  xcb_connection_t* c = Connection.get();
  FileDescriptor file{memfd_create("lumaris-window", MFD_CLOEXEC)};
  if (file.Value < 0) return false;
  const std::size_t bytes = BufferBytes * BufferCount;
  // A new memory file is empty, and touching a mapping beyond the file's end would kill the
  // process with SIGBUS.
  if (ftruncate(file.Value, static_cast<off_t>(bytes)) != 0) return false;
  void* address = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, file.Value, 0);
  if (address == MAP_FAILED) return false;
  // Stored only after the check, because MAP_FAILED isn't null and the destructor would try to
  // unmap it.
  Memory.Address = address;
  Memory.Bytes = bytes;
  Segment = xcb_generate_id(c);
  // The mapping stays valid without the descriptor. The checked form waits for the server's
  // verdict, so a refusal is reported here and not later in CheckErrors.
  const xcb_void_cookie_t attached = xcb_shm_attach_fd_checked(c, Segment, file.Release(), 1);
  if (const Reply<xcb_generic_error_t> error(xcb_request_check(c, attached)); error) return false;
  Context = xcb_generate_id(c);
  // Turns off the exposure events that drawing with this context could cause, in keeping with
  // CheckErrors, which expects nothing but errors.
  const std::uint32_t noExposures = 0;
  xcb_create_gc(c, Context, Window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  for (std::size_t i = 0; i < BufferCount; ++i) Buffers.push_back({i * BufferBytes});
  return xcb_connection_has_error(c) == 0;
}

XShmPresenter::~XShmPresenter() {
  // The connection closes first, and the server frees its segment and context; the memory is
  // unmapped after that.
  Connection.reset();
}

// The server handles a connection's requests in order, so the reply to the focus request, sent
// right after the draw request, proves that the buffer has been read. The focus itself doesn't
// matter. Pending is cleared first because a reply can be fetched only once.
bool XShmPresenter::WaitFor(Buffer& buffer) {
  if (!buffer.Pending) return true;
  buffer.Pending = false;
  const Reply<xcb_get_input_focus_reply_t> reply(
      xcb_get_input_focus_reply(Connection.get(), buffer.Read, nullptr));
  if (!reply) Failed = true;
  return !Failed;
}

// The connection asks for no events, so whatever arrives is an error of a request made here: the
// window is gone, or the server refused the memory.
bool XShmPresenter::CheckErrors() {
  xcb_connection_t* c = Connection.get();
  // Polling doesn't wait, so an error of the latest request may show up only in a later call.
  while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
    if (event->response_type == 0) Failed = true;
    std::free(event);
  }
  if (xcb_connection_has_error(c)) Failed = true;
  return !Failed;
}

void XShmPresenter::SetClip(const std::vector<PresentRect>& visible) {
  // The clip stays in the server's context and is sent again only when it changes. Put turns away
  // an empty list beforehand, so the first call always sends one.
  if (visible == Clip) return;
  Clip = visible;
  std::vector<xcb_rectangle_t> rectangles;
  for (const PresentRect& r : visible) {
    rectangles.push_back({ToInt16(r.X), ToInt16(r.Y), ToUint16(r.Width), ToUint16(r.Height)});
  }
  xcb_set_clip_rectangles(Connection.get(), XCB_CLIP_ORDERING_UNSORTED, Context, 0, 0,
                          static_cast<std::uint32_t>(rectangles.size()), rectangles.data());
}

// True means that the bands were sent, or that there was nothing to show; an error may still
// follow. The rectangle is in surface coordinates, and the offsets move it to its place in the
// window.
bool XShmPresenter::Put(const SurfaceView& pixels, const PresentRect& rect, int offsetX,
                        int offsetY, const std::vector<PresentRect>& visible) {
  if (!CheckErrors()) return false;
  if (rect.Width <= 0 || rect.Height <= 0 || visible.empty()) return true;
  SetClip(visible);
  const std::size_t stride = RowBytes(rect.Width);
  // At 4 bytes a pixel, a width of 3000 gives a stride of 12000 and 1398 rows per band, so 3000
  // rows go as 1398, 1398 and 204.
  const int bandRows = static_cast<int>(std::max<std::size_t>(1, BufferBytes / stride));
  // X places rows at coordinates of 16 bits; none beyond can be seen.
  const int rows = std::min(
      rect.Height, std::numeric_limits<std::int16_t>::max() + 1 - std::max(0, rect.Y + offsetY));
  for (int y = 0; y < rows; y += bandRows) {
    if (!PutBand(pixels, rect.X, rect.Y + y, rect.Width, std::min(bandRows, rows - y),
                 rect.X + offsetX, rect.Y + y + offsetY))
      return false;
  }
  // XCB holds requests back in its own buffer; without the flush the last band could stay there
  // unseen.
  xcb_flush(Connection.get());
  return CheckErrors();
}

// The server works out the row length from the width and its own padding, so the bands must use
// the same rule, or the picture would shear. With 2 bytes a pixel and padding to 4, 321 pixels
// take 642 bytes, rounded up to 644.
std::size_t XShmPresenter::RowBytes(int width) const {
  const std::size_t bytes = static_cast<std::size_t>(width) * BytesPerPixel;
  return (bytes + ScanlinePad - 1) / ScanlinePad * ScanlinePad;
}

bool XShmPresenter::PutBand(const SurfaceView& pixels, int x, int y, int width, int rows, int destX,
                            int destY) {
  Buffer& buffer = Buffers[NextBuffer];
  NextBuffer = (NextBuffer + 1) % Buffers.size();
  // Must come before the copy, which would otherwise overwrite pixels that the server is still
  // reading. From the third band on, this is where Put may block.
  if (!WaitFor(buffer)) return false;
  const SurfaceView band{static_cast<BYTE*>(Memory.Address) + buffer.Offset, width, rows,
                         static_cast<int>(RowBytes(width)), pixels.Format};
  // A failed copy sends nothing and doesn't set Failed, so a later Put can still succeed.
  if (!CopySurfaceRect(pixels, x, y, band, 0, 0, width, rows)) return false;
  xcb_connection_t* c = Connection.get();
  xcb_shm_put_image(c, Window, Context, ToUint16(width), ToUint16(rows), 0, 0, ToUint16(width),
                    ToUint16(rows), ToInt16(destX), ToInt16(destY), Depth,
                    XCB_IMAGE_FORMAT_Z_PIXMAP, 0, Segment,
                    static_cast<std::uint32_t>(buffer.Offset));
  // Has to follow the draw request directly: its reply is what WaitFor takes as the sign that the
  // buffer is free.
  buffer.Read = xcb_get_input_focus(c);
  buffer.Pending = true;
  return true;
}

// Once the replies are in, errors of the requests before them have arrived too, so the check at
// the end sees them.
bool XShmPresenter::Finish() {
  for (Buffer& buffer : Buffers) {
    if (!WaitFor(buffer)) return false;
  }
  return CheckErrors();
}
