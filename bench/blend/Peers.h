#pragma once
// What a program gets from one call of a graphics library for the same fade: Qt's QPainter at an
// opacity (rounded its own way, not the rule) and pixman's OVER with a solid mask. Each draws
// picture 1, then picture 2 over it at level / 128.
#include <cstdint>
#include <memory>

class PeerBlend {
 public:
  virtual ~PeerBlend() = default;
  virtual void Frame(int level) = 0;
};

// Pictures of `bits` 24 or 32 per pixel, rows `pitch` bytes apart, borrowed for the blend's life.
std::unique_ptr<PeerBlend> QtOpacityBlend(int width, int height, int bits, int pitch,
                                          const std::uint8_t* a, const std::uint8_t* b,
                                          std::uint8_t* result);
#if defined(LUMARIS_HAVE_PIXMAN)
std::unique_ptr<PeerBlend> PixmanOverBlend(int width, int height, int bits, int pitch,
                                           const std::uint8_t* a, const std::uint8_t* b,
                                           std::uint8_t* result);
#endif
