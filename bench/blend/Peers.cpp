/*
 * Fades two pictures with QPainter, wrapping the caller's buffers in QImages once so that each
 * frame paints straight into the result buffer.
 */
#include "Peers.h"

#include <QImage>
#include <QPainter>

namespace {

class QtOpacity : public PeerBlend {
 public:
  QtOpacity(int width, int height, int bits, int pitch, const std::uint8_t* a,
            const std::uint8_t* b, std::uint8_t* result)
      : FFormat(bits == 32 ? QImage::Format_RGB32 : QImage::Format_RGB888),
        FA(a, width, height, pitch, FFormat),
        FB(b, width, height, pitch, FFormat),
        FResult(result, width, height, pitch, FFormat) {}

  void Frame(int level) override {
    QPainter painter(&FResult);
    // Source mode replaces what the last frame left, so fades don't pile up.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, FA);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(level / 128.0);
    painter.drawImage(0, 0, FB);
  }

 private:
  // Must stay declared before the images: they are initialised after it and take their format from
  // it.
  QImage::Format FFormat;
  QImage FA, FB, FResult;
};

}  // namespace

std::unique_ptr<PeerBlend> QtOpacityBlend(int width, int height, int bits, int pitch,
                                          const std::uint8_t* a, const std::uint8_t* b,
                                          std::uint8_t* result) {
  return std::make_unique<QtOpacity>(width, height, bits, pitch, a, b, result);
}
