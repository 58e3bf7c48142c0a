#pragma once
// A window of 10 bits a channel (an X screen of depth 30, Qt's RGB30 backing store) shows a 32-bit
// surface's 8-bit channels widened the way the X server and Qt widen a colour: the top bits repeat
// below (v << 2 | v >> 6), so that 0 stays 0 and 255 becomes 1023. The component library's ways
// to such a screen share it.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "PixelFormat.h"

struct TenBitLayout {
  int RedShift = 20;
  int GreenShift = 10;
  int BlueShift = 0;
  std::uint32_t Padding = 0;  // the two bits beside the channels: Qt's RGB30 keeps them set
};

// The layout of 32-bit pixels with these masks, when each is a run of 10 bits.
std::optional<TenBitLayout> TenBitLayoutOf(std::uint32_t red, std::uint32_t green,
                                           std::uint32_t blue);

// The kinds of widening kernel. Best is the widest the processor runs; asked for another kind, the
// widening uses that one, so that every kernel can be checked on any machine that runs it.
enum class WidenKernel { Best, Avx512, Avx2, Sse2, Plain };
inline constexpr WidenKernel EachWidenKernel[] = {WidenKernel::Avx512, WidenKernel::Avx2,
                                                  WidenKernel::Sse2, WidenKernel::Plain};
bool CanWidenWith(WidenKernel kernel);
// "avx512", "avx2", "sse2", "plain" (and "best").
const char* WidenKernelName(WidenKernel kernel);

// Widens `columns` x `rows` pixels from (x, y) of a 32-bit surface (blue, green, red, unused) into
// rows `destPitch` bytes apart at `dest`. False, with nothing written, when the source is not a
// 32-bit surface, the rectangle leaves it or the processor can't run `kernel`.
bool WidenRect(const SurfaceView& source, int x, int y, int columns, int rows,
               const TenBitLayout& layout, std::uint8_t* dest, std::ptrdiff_t destPitch,
               WidenKernel kernel = WidenKernel::Best);
