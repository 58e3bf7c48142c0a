#include "XPutImageTransport.h"

#include <sys/socket.h>

namespace {

// A put-image request's fixed part, with the length field of a big request.
constexpr std::size_t PutImageHeaderBytes = 28;

// A frame's pixels travel through the socket. With the system's default send buffer (208 KiB
// here) a 320x300 picture at 32 bits does not fit, and the write waits until the server has read
// and drawn the first part; with room for a few frames it returns once the pixels are copied. The
// system caps the size at its own maximum, and a smaller buffer only makes the writes wait.
constexpr int SocketBufferBytes = 4 << 20;

void WidenSendBuffer(xcb_connection_t* connection) {
  const int bytes = SocketBufferBytes;
  setsockopt(xcb_get_file_descriptor(connection), SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
}

}  // namespace

std::unique_ptr<XPutImageTransport> XPutImageTransport::Open(const char* displayName,
                                                             std::uint32_t window,
                                                             const PixelFormat& format,
                                                             std::string* whyNot) {
  std::string ignored;
  std::string& why = whyNot != nullptr ? *whyNot : ignored;
  if (format.Palettized || !format.Rgb) {
    why = "the display has no true-colour format";
    return nullptr;
  }
  if (window == 0) {
    why = "the window has no X window";
    return nullptr;
  }
  std::unique_ptr<XPutImageTransport> presenter(new XPutImageTransport);
  if (!presenter->Connect(displayName, why) || !presenter->TakeWindow(window, format, why))
    return nullptr;
  // In units of 4 bytes; past 256 KiB only where the server has big requests, which this asks for.
  const std::size_t longest = 4 * std::size_t{xcb_get_maximum_request_length(presenter->X())};
  if (longest <= PutImageHeaderBytes + presenter->RowBytes(1)) {
    why = "the X server takes no request long enough for a row";
    return nullptr;
  }
  presenter->FLongestImage = longest - PutImageHeaderBytes;
  WidenSendBuffer(presenter->X());
  if (!presenter->CreateContext()) {
    why = "the X connection broke";
    return nullptr;
  }
  return presenter;
}

int XPutImageTransport::BandRows(int width) const {
  return static_cast<int>(FLongestImage / RowBytes(width));
}

// Where the surface's rows are already laid out as the server takes them, a band is sent straight
// from the surface, row by whole row: the clip keeps what lies outside the rectangle off the
// window, and nothing is copied on the way.
bool XPutImageTransport::PutBand(const SurfaceView& pixels, int x, int y, int width, int rows,
                                 int destX, int destY) {
  const std::uint8_t* data = nullptr;
  std::size_t rowBytes = 0;
  if (RowsAsTheServerTakesThem(pixels) &&
      static_cast<std::size_t>(pixels.Pitch) * rows <= FLongestImage) {
    data = pixels.Bits + static_cast<std::ptrdiff_t>(y) * pixels.Pitch;
    rowBytes = static_cast<std::size_t>(pixels.Pitch);
    destX -= x;
    width = pixels.Pitch / PixelBytes();
  } else {
    rowBytes = RowBytes(width);
    FBand.resize(rowBytes * rows);
    if (!CopyRows(pixels, x, y, width, rows, FBand.data())) return false;
    data = FBand.data();
  }
  xcb_put_image(X(), XCB_IMAGE_FORMAT_Z_PIXMAP, FWindow, FContext, XLength(width), XLength(rows),
                XCoordinate(destX), XCoordinate(destY), 0, FDepth,
                static_cast<std::uint32_t>(rowBytes * rows), data);
  return true;
}
