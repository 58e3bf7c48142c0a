#pragma once
// The rendering methods of the method list, in one table: each position of the list as designed
// with its entry's text, its frame and what it needs. The form dispatches frames and paints by the
// method an entry stands for; the frame benchmark names, selects and checks methods through the
// same table. The table is defined beside the unit, in LumarisU_Methods.cpp.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TForm1;

// Each entry of rSelect carries the method it stands for, so that what the list shows and what
// runs agree after an entry leaves the list. The value is the entry's position in the list as
// designed; None stands for no selection.
enum class TRenderMethod : std::intptr_t { None = -1, Pixel = 0, DIBits = 1, DDraw = 2 };

// What a method needs beyond the two pictures; where it is missing, the method leaves the list.
enum class TMethodNeeds {
  Nothing,             // reads and writes the bitmaps pixel by pixel, whatever their format
  Pictures24Bits,      // DIB data of 24 bits per pixel; 8-bit pictures take it out of the list
  DirectDrawSurfaces,  // DirectDraw surfaces on a display above 8 bits, made at start
};

// Where a frame leaves the blend, which is what the paint shows.
enum class TMethodResult { BlendBitmap, BlendSurface };

struct TRenderMethodEntry {
  TRenderMethod Method;
  std::string_view Name;     // the entry's text
  void (TForm1::*Render)();  // one frame at FadeLevel
  TMethodNeeds Needs;
  TMethodResult Result;
};

// Every method, in the order of the list as designed.
const std::array<TRenderMethodEntry, 3>& RenderMethods();

// The entry of a method; Method None has none and yields nullptr.
const TRenderMethodEntry* RenderMethodOf(TRenderMethod method);

// The entry whose text is `name`; nullptr when no method is called so.
const TRenderMethodEntry* RenderMethodNamed(std::string_view name);

// The entries' texts in the order of the list as designed.
std::vector<std::string> RenderMethodNames();
