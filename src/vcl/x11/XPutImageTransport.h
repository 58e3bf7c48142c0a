#pragma once
// Shows rectangles of a window's pixels on its X window in plain image requests, on an X
// connection of the presenter's own (private to the component library): the way for a server
// without shared memory, such as a remote display. The pixels travel in the requests, in bands of
// rows that fit the server's longest request, and nothing waits for a reply; the server has read
// a band once the request has been written.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "XWindowConnection.h"

class XPutImageTransport final : public XWindowConnection {
 public:
  // Null when no X display of that name answers or the window's pixels are neither `format`'s
  // pixels nor its channels widened to 10 bits, with the reason in `whyNot` when it is given.
  static std::unique_ptr<XPutImageTransport> Open(const char* displayName, std::uint32_t window,
                                                  const PixelFormat& format,
                                                  std::string* whyNot = nullptr);

  const char* Name() const override { return "X image requests"; }

 private:
  XPutImageTransport() = default;
  int BandRows(int width) const override;
  bool PutBand(const SurfaceView& pixels, int x, int y, int width, int rows, int destX,
               int destY) override;

  std::size_t FLongestImage = 0;  // bytes of pixels one request can carry
  std::vector<std::uint8_t>
      FBand;  // where pixels are widened, or gathered from a narrower rectangle
};
