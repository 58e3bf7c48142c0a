#pragma once
// Times the blend table and the kernel of one method alone, on the buffers its frames use:
// BlendChannel over the bitmaps for "Pixel", BlendDIB24 over DIB data for "DIBits",
// BlendSurface24/16 over the locked surfaces for "DDraw".
#include <cstdint>
#include <string>
#include <vector>

#include "RenderMethods.h"

class TForm1;

class KernelTimer {
 public:
  KernelTimer(TForm1& form, const std::string& method);
  // False when these pictures give the kernel nothing to do the frame would do (8-bit pictures,
  // pictures of different sizes, no surfaces).
  bool Usable() const { return UsableValue; }
  // Of the buffers the method's kernel reads and writes: 3 for the 24-bit DIB data and bitmaps, the
  // surfaces' for "DDraw" (2 at 15 and 16 bits, 3 at 24, 4 at 32).
  std::size_t BytesPerPixel() const;
  // Microseconds for BuildBlendTable(level) and one kernel pass.
  double Time(int level);
  // Microseconds for one pass of the exact reference kernel over the same buffers.
  double TimeReference(int level);

 private:
  double TimeKernel(int level, bool reference);
  double TimePixel(int level, bool reference);
  double TimeDIBits(int level, bool reference);
  double TimeDDraw(int level, bool reference);
  void PreparePixel();
  void PrepareDIBits();
  void PrepareDDraw();

  TForm1& Form;
  TRenderMethod Method = TRenderMethod::None;
  bool UsableValue = false;
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Data1, Data2, DataBlend;  // DIB data or scratch rows
  int Pitch1 = 0, Pitch2 = 0;
  const std::uint8_t* Bits1 = nullptr;
  const std::uint8_t* Bits2 = nullptr;
};
