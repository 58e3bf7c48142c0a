#include "XShmTransport.h"

#include <sys/mman.h>
#include <unistd.h>
#include <xcb/shm.h>
#include <xcb/xcbext.h>

#include <utility>

namespace {

// Two buffers, so that the next rectangle is written while the server may still read the last.
// Each holds 16 MiB, a 2048x2048 rectangle of 32-bit pixels; a larger one goes in bands of rows.
// The memory is only what is touched: a 320x300 picture uses 192 KB of each at 16 bits.
constexpr std::size_t BufferBytes = std::size_t{16} << 20;
constexpr std::size_t BufferCount = 2;

// A file descriptor until it is handed to the connection, which closes it once it is sent.
struct FileDescriptor {
  int Value = -1;
  ~FileDescriptor() {
    if (Value >= 0) close(Value);
  }
  int Release() { return std::exchange(Value, -1); }
};

}  // namespace

XShmTransport::Mapping::~Mapping() {
  if (Address != nullptr) munmap(Address, Bytes);
}

std::unique_ptr<XShmTransport> XShmTransport::Open(const char* displayName, std::uint32_t window,
                                                   const PixelFormat& format, std::string* whyNot) {
  std::string ignored;
  std::string& why = whyNot != nullptr ? *whyNot : ignored;
  const auto refuse = [&why](const char* reason) {
    why = reason;
    return nullptr;
  };
  if (format.Palettized || !format.Rgb) return refuse("the display has no true-colour format");
  if (window == 0) return refuse("the window has no X window");
  std::unique_ptr<XShmTransport> presenter(new XShmTransport);
  if (!presenter->Connect(displayName, why)) return nullptr;
  xcb_connection_t* c = presenter->X();
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
  if (shm == nullptr || !shm->present) return refuse("the X server lacks MIT-SHM");
  // Memory passed as a file arrived with version 1.2.
  const XReply<xcb_shm_query_version_reply_t> version(
      xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr));
  if (!version || version->major_version < 1 ||
      (version->major_version == 1 && version->minor_version < 2))
    return refuse("the X server's MIT-SHM is older than 1.2 and takes no memory file");
  if (!presenter->TakeWindow(window, format, why)) return nullptr;
  if (!presenter->Attach()) return refuse("the X server refused the shared memory");
  return presenter;
}

// The buffers live in one memory file that the server maps as well, read-only.
bool XShmTransport::Attach() {
  xcb_connection_t* c = X();
  FileDescriptor file{memfd_create("lumaris-window", MFD_CLOEXEC)};
  if (file.Value < 0) return false;
  const std::size_t bytes = BufferBytes * BufferCount;
  if (ftruncate(file.Value, static_cast<off_t>(bytes)) != 0) return false;
  void* address = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, file.Value, 0);
  if (address == MAP_FAILED) return false;
  FMemory.Address = address;
  FMemory.Bytes = bytes;
  FSegment = xcb_generate_id(c);
  const xcb_void_cookie_t attached = xcb_shm_attach_fd_checked(c, FSegment, file.Release(), 1);
  if (const XReply<xcb_generic_error_t> error(xcb_request_check(c, attached)); error) return false;
  for (std::size_t i = 0; i < BufferCount; ++i) FBuffers.push_back({i * BufferBytes});
  return CreateContext();
}

// The server maps the memory file on its own, so the order in which the mapping here and the
// connection go does not matter to it.
XShmTransport::~XShmTransport() = default;

// By the time a buffer is written again the server has mostly long read it, and its answer waits
// in the socket: one look at what has arrived takes it, where a wait would poll the socket first.
bool XShmTransport::WaitFor(Buffer& buffer) {
  if (!buffer.Pending) return true;
  buffer.Pending = false;
  void* answer = nullptr;
  xcb_generic_error_t* error = nullptr;
  if (xcb_poll_for_reply(X(), buffer.Read.sequence, &answer, &error) == 0)
    answer = xcb_wait_for_reply(X(), buffer.Read.sequence, &error);
  const XReply<void> reply(answer);
  const XReply<xcb_generic_error_t> refused(error);
  if (!reply || refused) FFailed = true;
  return !FFailed;
}

void XShmTransport::ShareSurface(int file, const std::uint8_t* base, std::size_t bytes) {
  if (file == FSurface.File && base == FSurface.Base && bytes == FSurface.Bytes) return;
  xcb_connection_t* c = X();
  // The server keeps its own mapping of a detached memory until it has read it.
  if (FSurface.Segment != 0) xcb_shm_detach(c, FSurface.Segment);
  FSurface = SharedSurface{file, base, bytes, 0, {}};
  if (file < 0 || bytes == 0) return;
  FileDescriptor copy{dup(file)};
  if (copy.Value < 0) return;
  const std::uint32_t segment = xcb_generate_id(c);
  const xcb_void_cookie_t attached = xcb_shm_attach_fd_checked(c, segment, copy.Release(), 1);
  // Refused, the rectangles go through the buffers as before.
  if (const XReply<xcb_generic_error_t> error(xcb_request_check(c, attached)); !error)
    FSurface.Segment = segment;
}

bool XShmTransport::BeforeSurfaceChanges() {
  return WaitFor(FSurface.Read) && !FFailed;
}

bool XShmTransport::InSharedSurface(const SurfaceView& pixels, int y, int rows,
                                    std::size_t* offset) const {
  if (FSurface.Segment == 0 || !RowsAsTheServerTakesThem(pixels) || pixels.Bits < FSurface.Base)
    return false;
  const auto start = static_cast<std::size_t>(pixels.Bits - FSurface.Base) +
                     static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.Pitch);
  const std::size_t length =
      static_cast<std::size_t>(pixels.Pitch) * static_cast<std::size_t>(rows);
  if (start > FSurface.Bytes || length > FSurface.Bytes - start) return false;
  *offset = start;
  return true;
}

int XShmTransport::BandRows(int width) const {
  return static_cast<int>(BufferBytes / RowBytes(width));
}

bool XShmTransport::PutBand(const SurfaceView& pixels, int x, int y, int width, int rows, int destX,
                            int destY) {
  xcb_connection_t* c = X();
  if (std::size_t offset = 0; InSharedSurface(pixels, y, rows, &offset)) {
    xcb_shm_put_image(c, FWindow, FContext, XLength(pixels.Pitch / PixelBytes()), XLength(rows),
                      XLength(x), 0, XLength(width), XLength(rows), XCoordinate(destX),
                      XCoordinate(destY), FDepth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, FSurface.Segment,
                      static_cast<std::uint32_t>(offset));
    FSurface.Read.Read = xcb_get_input_focus(c);
    FSurface.Read.Pending = true;
    return true;
  }
  Buffer& buffer = FBuffers[FNextBuffer];
  FNextBuffer = (FNextBuffer + 1) % FBuffers.size();
  if (!WaitFor(buffer)) return false;
  if (!CopyRows(pixels, x, y, width, rows,
                static_cast<std::uint8_t*>(FMemory.Address) + buffer.Offset))
    return false;
  xcb_shm_put_image(c, FWindow, FContext, XLength(width), XLength(rows), 0, 0, XLength(width),
                    XLength(rows), XCoordinate(destX), XCoordinate(destY), FDepth,
                    XCB_IMAGE_FORMAT_Z_PIXMAP, 0, FSegment,
                    static_cast<std::uint32_t>(buffer.Offset));
  buffer.Read = xcb_get_input_focus(c);
  buffer.Pending = true;
  return true;
}

bool XShmTransport::Finish() {
  for (Buffer& buffer : FBuffers) {
    if (!WaitFor(buffer)) return false;
  }
  if (!WaitFor(FSurface.Read)) return false;
  return CheckErrors();
}
