#pragma once
// An X connection of the program's own to one X window, on which a presenter puts rectangles of
// a window surface's pixels (private to the component library). What the ways of putting them
// share: the checks that the window stores the surface's pixels (or its 8-bit channels widened
// to 10 bits), a graphics context clipped to the visible parts, and the bands of rows a rectangle
// goes in. The connection asks for no events and has no reader thread: every reply is read on the
// calling thread, and only where the caller waits for the server.
#include <xcb/xcb.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PixelFormat.h"
#include "TenBitPixels.h"

struct PresentRect {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const PresentRect&) const = default;
};

// X coordinates and lengths have 16 bits.
inline std::int16_t XCoordinate(int value) {
  return static_cast<std::int16_t>(std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(),
                                                   std::numeric_limits<std::int16_t>::max()));
}
inline std::uint16_t XLength(int value) {
  return static_cast<std::uint16_t>(std::clamp<int>(value, 0, 65535));
}

class XWindowConnection {
 public:
  virtual ~XWindowConnection() = default;
  XWindowConnection(const XWindowConnection&) = delete;
  XWindowConnection& operator=(const XWindowConnection&) = delete;

  // What the log calls this way.
  virtual const char* Name() const = 0;
  // Puts `rect` of `pixels` (in the format given when it opened) at (rect.X + offsetX,
  // rect.Y + offsetY) of the window, only where one of `visible` (window coordinates) lies,
  // without waiting for the server. False when the connection broke or the server refused a
  // request; unusable from then on.
  bool Put(const SurfaceView& pixels, const PresentRect& rect, int offsetX, int offsetY,
           const std::vector<PresentRect>& visible);
  // Returns once the server has read every rectangle put so far.
  virtual bool Finish();
  // The memory file that holds the surface's pixels from `base` on, for a way that can let the
  // server read them there; -1 for none.
  virtual void ShareSurface(int file, const std::uint8_t* base, std::size_t bytes) {
    static_cast<void>(file), static_cast<void>(base), static_cast<void>(bytes);
  }
  // Returns once the server no longer reads the surface's pixels where they lie.
  virtual bool BeforeSurfaceChanges() { return !FFailed; }

 protected:
  XWindowConnection() = default;
  // Connects and checks that the window's pixels are `format`'s, or its channels widened; false
  // with the reason in `why`. Whatever the way needs of the server comes between the two.
  bool Connect(const char* displayName, std::string& why);
  bool TakeWindow(std::uint32_t window, const PixelFormat& format, std::string& why);
  bool CreateContext();
  // Takes the errors that arrived; `read` looks at the socket too, otherwise only at what was read
  // already while waiting for an answer.
  bool CheckErrors(bool read = true);
  // Rows of a band of `width` pixels, the server's padding included; the rows of `pixels` when
  // they are laid out so already.
  std::size_t RowBytes(int width) const;
  bool RowsAsTheServerTakesThem(const SurfaceView& pixels) const;
  // Copies a rectangle into rows of RowBytes(columns), widening where the window has 10 bits.
  bool CopyRows(const SurfaceView& pixels, int x, int y, int columns, int rows,
                std::uint8_t* dest) const;
  // True where every put reads the server's answers (the errors among them) before it sends.
  virtual bool ReadsEveryPut() const { return false; }
  virtual int BandRows(int width) const = 0;
  virtual bool PutBand(const SurfaceView& pixels, int x, int y, int width, int rows, int destX,
                       int destY) = 0;
  xcb_connection_t* X() const { return FConnection.get(); }
  int PixelBytes() const { return FBytesPerPixel; }

  std::uint32_t FWindow = 0;
  std::uint32_t FContext = 0;
  std::uint8_t FDepth = 0;
  bool FFailed = false;

 private:
  struct ConnectionCloser {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
  };
  void SetClip(const std::vector<PresentRect>& visible);

  std::unique_ptr<xcb_connection_t, ConnectionCloser> FConnection;
  int FBytesPerPixel = 0;
  int FScanlinePad = 4;
  std::optional<TenBitLayout> FWiden;
  std::vector<PresentRect> FClip;
};

// A reply of xcb, freed as xcb asks.
template <typename T>
struct XReplyFree {
  void operator()(T* reply) const { std::free(reply); }
};
template <typename T>
using XReply = std::unique_ptr<T, XReplyFree<T>>;
