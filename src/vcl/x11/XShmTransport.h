#pragma once
// Shows rectangles of a window's pixels on its X window through memory shared with the X server,
// on an X connection of the presenter's own (private to the component library). Qt's X11 backing
// store either waits for the server before it paints again over pixels it handed over, or copies
// every pixel through the socket; this hands the server a rectangle in one small request and waits
// only before it writes into memory the server may still be reading, which by then it has long
// finished. Where the surface's own memory is shared with the server (ShareSurface) and its rows
// lie as the server takes them, the server reads the pixels there and nothing is copied; otherwise
// they go through two buffers of the presenter's own.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "XWindowConnection.h"

class XShmTransport final : public XWindowConnection {
 public:
  // Null when the display cannot take this path: no X display of that name answers, the server
  // lacks shared memory passed as a file, or the window's pixels are neither `format`'s pixels
  // nor its channels widened to 10 bits, with the reason in `whyNot` when it is given. The window
  // is the X window to draw on.
  static std::unique_ptr<XShmTransport> Open(const char* displayName, std::uint32_t window,
                                             const PixelFormat& format,
                                             std::string* whyNot = nullptr);
  ~XShmTransport() override;

  const char* Name() const override { return "X shared memory"; }
  bool Finish() override;
  void ShareSurface(int file, const std::uint8_t* base, std::size_t bytes) override;
  bool BeforeSurfaceChanges() override;

 private:
  struct Buffer {
    std::size_t Offset = 0;
    bool Pending = false;
    xcb_get_input_focus_cookie_t Read{};  // answered once the server has read the buffer
  };
  struct Mapping {
    void* Address = nullptr;
    std::size_t Bytes = 0;
    ~Mapping();
  };

  // The surface's own memory, attached too: rectangles laid out as the server takes them are put
  // from there, without a copy, and the surface waits for the server before it changes.
  struct SharedSurface {
    int File = -1;
    const std::uint8_t* Base = nullptr;
    std::size_t Bytes = 0;
    std::uint32_t Segment = 0;
    Buffer Read;
  };

  XShmTransport() = default;
  bool Attach();
  bool WaitFor(Buffer& buffer);
  // The offset of the band in the shared surface; false where it must go through a buffer.
  bool InSharedSurface(const SurfaceView& pixels, int y, int rows, std::size_t* offset) const;
  // Each put waits for the answer to the put two before it.
  bool ReadsEveryPut() const override { return true; }
  int BandRows(int width) const override;
  bool PutBand(const SurfaceView& pixels, int x, int y, int width, int rows, int destX,
               int destY) override;

  Mapping FMemory;
  std::uint32_t FSegment = 0;
  std::vector<Buffer> FBuffers;
  std::size_t FNextBuffer = 0;
  SharedSurface FSurface;
};
