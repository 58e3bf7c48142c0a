// The method table of TForm1, beside the unit: its renderers are the form's own member functions.
#include "LumarisU.h"
#include "RenderMethods.h"

// Keep the rows in the order of TRenderMethod's values, 0 to 2: the list's texts are taken from
// here by position, while the enum's value stands for that same position.
const std::array<TRenderMethodEntry, 3>& RenderMethods() {
  static const std::array<TRenderMethodEntry, 3> methods = {{
      {TRenderMethod::Pixel, "Pixel", &TForm1::RenderPixel, TMethodNeeds::Nothing,
       TMethodResult::BlendBitmap},
      {TRenderMethod::DIBits, "DIBits", &TForm1::RenderDIBits, TMethodNeeds::Pictures24Bits,
       TMethodResult::BlendBitmap},
      {TRenderMethod::DDraw, "DDraw", &TForm1::GetSetDDrawBits, TMethodNeeds::DirectDrawSurfaces,
       TMethodResult::BlendSurface},
  }};
  return methods;
}

// Searches by value instead of indexing, so None (-1) simply matches no row. The pointer refers to
// the static table, and the caller must not free it.
const TRenderMethodEntry* RenderMethodOf(TRenderMethod method) {
  for (const TRenderMethodEntry& entry : RenderMethods()) {
    if (entry.Method == method) return &entry;
  }
  return nullptr;
}

// The match is exact, including case: "ddraw" does not find "DDraw".
const TRenderMethodEntry* RenderMethodNamed(std::string_view name) {
  for (const TRenderMethodEntry& entry : RenderMethods()) {
    if (entry.Name == name) return &entry;
  }
  return nullptr;
}

std::vector<std::string> RenderMethodNames() {
  std::vector<std::string> names;
  for (const TRenderMethodEntry& entry : RenderMethods()) names.emplace_back(entry.Name);
  return names;
}
