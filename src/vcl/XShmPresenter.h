#pragma once
// Shows rectangles of a window's pixels on its X window through memory shared with the X server,
// on an X connection of the presenter's own (private to the component library). Qt's X11 backing
// store either waits for the server before it paints again over pixels it handed over, or copies
// every pixel through the socket; this hands the server a rectangle in one small request and waits
// only before it writes into a buffer the server may still be reading, which by then it has long
// finished. Every reply is read on the calling thread: the connection has no reader thread.
#include <xcb/xcb.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PixelFormat.h"

struct PresentRect {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const PresentRect&) const = default;
};

class XShmPresenter {
 public:
  // Null when the display cannot take this path: no X display of that name answers, the server
  // lacks shared memory passed as a file, or the window's pixels are not `format`'s pixels (its
  // depth, masks or byte order differ), with the reason in `whyNot` when it is given. The window
  // is the X window to draw on.
  static std::unique_ptr<XShmPresenter> Open(const char* displayName, std::uint32_t window,
                                             const PixelFormat& format,
                                             std::string* whyNot = nullptr);
  ~XShmPresenter();
  XShmPresenter(const XShmPresenter&) = delete;
  XShmPresenter& operator=(const XShmPresenter&) = delete;

  // Puts `rect` of `pixels` (in the format given to Open) at (rect.X + offsetX, rect.Y + offsetY)
  // of the window, only where one of `visible` (window coordinates) lies. False when the
  // connection broke or the server refused a request; the presenter is unusable from then on.
  bool Put(const SurfaceView& pixels, const PresentRect& rect, int offsetX, int offsetY,
           const std::vector<PresentRect>& visible);
  // Returns once the server has read every rectangle put so far.
  bool Finish();

 private:
  struct Buffer {
    std::size_t Offset = 0;
    bool Pending = false;
    xcb_get_input_focus_cookie_t Read{};  // answered once the server has read the buffer
  };
  struct ConnectionCloser {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
  };
  struct Mapping {
    void* Address = nullptr;
    std::size_t Bytes = 0;
    ~Mapping();
  };

  XShmPresenter() = default;
  bool Attach();
  bool WaitFor(Buffer& buffer);
  bool CheckErrors();
  void SetClip(const std::vector<PresentRect>& visible);
  // The bytes of a row of `width` pixels in a buffer, padded as the server pads its rows.
  std::size_t RowBytes(int width) const;
  bool PutBand(const SurfaceView& pixels, int x, int y, int width, int rows, int destX, int destY);

  std::unique_ptr<xcb_connection_t, ConnectionCloser> Connection;
  Mapping Memory;
  std::uint32_t Window = 0;
  std::uint32_t Segment = 0;
  std::uint32_t Context = 0;
  std::uint8_t Depth = 0;
  int BytesPerPixel = 0;
  int ScanlinePad = 4;
  std::vector<Buffer> Buffers;
  std::size_t NextBuffer = 0;
  std::vector<PresentRect> Clip;
  bool Failed = false;
};
