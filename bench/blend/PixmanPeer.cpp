// pixman's OVER, built where pixman is installed.
#include <pixman.h>

#include "Peers.h"

namespace {

// Owns one reference to a pixman image, but not the pixels, which stay the caller's. Copying is
// deleted because two owners would release the same reference twice.
struct PixmanImage {
  // pixman takes a writable pointer to 32-bit words, hence the casts, and needs a pitch that is a
  // multiple of 4.
  PixmanImage(pixman_format_code_t format, int width, int height, int pitch,
              const std::uint8_t* bits)
      : Image(pixman_image_create_bits(
            format, width, height,
            reinterpret_cast<std::uint32_t*>(const_cast<std::uint8_t*>(bits)), pitch)) {}
  ~PixmanImage() { pixman_image_unref(Image); }
  PixmanImage(const PixmanImage&) = delete;
  PixmanImage& operator=(const PixmanImage&) = delete;
  pixman_image_t* Image;
};

class PixmanOver : public PeerBlend {
 public:
  PixmanOver(int width, int height, int bits, int pitch, const std::uint8_t* a,
             const std::uint8_t* b, std::uint8_t* result)
      : FWidth(width),
        FHeight(height),
        FA(Format(bits), width, height, pitch, a),
        FB(Format(bits), width, height, pitch, b),
        FResult(Format(bits), width, height, pitch, result) {}

  void Frame(int level) override {
    // Scales the level to pixman's 16-bit alpha: 64 gives 32767, 128 gives 65535. Levels must stay
    // within 0 to 128, or the cast wraps.
    const auto alpha = static_cast<std::uint16_t>(level * 0xFFFF / 128);
    const pixman_color_t colour{0, 0, 0, alpha};
    pixman_image_t* mask = pixman_image_create_solid_fill(&colour);
    pixman_image_composite32(PIXMAN_OP_SRC, FA.Image, nullptr, FResult.Image, 0, 0, 0, 0, 0, 0,
                             FWidth, FHeight);
    // Neither format carries alpha, so picture 2 counts as opaque and the mask's alpha alone sets
    // its share.
    pixman_image_composite32(PIXMAN_OP_OVER, FB.Image, mask, FResult.Image, 0, 0, 0, 0, 0, 0,
                             FWidth, FHeight);
    // The mask is made anew for each frame, so without this every frame would leak one.
    pixman_image_unref(mask);
  }

 private:
  static pixman_format_code_t Format(int bits) {
    return bits == 32 ? PIXMAN_x8r8g8b8 : PIXMAN_r8g8b8;
  }
  int FWidth, FHeight;
  PixmanImage FA, FB, FResult;
};

}  // namespace

std::unique_ptr<PeerBlend> PixmanOverBlend(int width, int height, int bits, int pitch,
                                           const std::uint8_t* a, const std::uint8_t* b,
                                           std::uint8_t* result) {
  return std::make_unique<PixmanOver>(width, height, bits, pitch, a, b, result);
}
