/*
 * Reads back what a method's last frame left and hands it on as a packed ResultImage.
 * ReadMethodResult looks the method up by name: one whose entry says BlendSurface is read by
 * locking the surface, any other, a name not found included, from the 24-bit PicBlend bitmap.
 */
#include "MethodResult.h"

#include "Gdi.h"
#include "LumarisU.h"
#include "RenderMethods.h"

namespace {

std::optional<ResultLayout> SurfaceLayout(const DDPIXELFORMAT& format) {
  switch (format.dwRGBBitCount) {
    case 32:
      return ResultLayout::Bgrx32;
    case 24:
      return ResultLayout::Bgr24;
    case 15:
    case 16:
      // Only the red mask is tested: 0xF800 means 5-6-5, and any other mask is taken as 5-5-5.
      return format.dwRBitMask == 0xF800 ? ResultLayout::Rgb565 : ResultLayout::Rgb555;
    default:
      return std::nullopt;
  }
}

std::optional<ResultImage> ReadSurface(TForm1& form) {
  if (!form.Surface1 || !form.Surface2 || !form.SurfaceBlend) return std::nullopt;
  const std::optional<ResultLayout> layout = SurfaceLayout(form.DescBlend.ddpfPixelFormat);
  if (!layout) return std::nullopt;
  // A copy, because Lock fills in the record it is given.
  DDSURFACEDESC desc = form.DescBlend;
  if (FAILED(form.SurfaceBlend->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr))) return std::nullopt;
  // The pixels are copied before Unlock, since lpSurface is valid only while the lock is held.
  ResultImage image =
      CopyResult(*layout, static_cast<const std::uint8_t*>(desc.lpSurface),
                 static_cast<int>(desc.dwWidth), static_cast<int>(desc.dwHeight), desc.lPitch);
  form.SurfaceBlend->Unlock(nullptr);
  return image;
}

}  // namespace

std::optional<ResultImage> ReadMethodResult(TForm1& form, const std::string& method) {
  const TRenderMethodEntry* entry = RenderMethodNamed(method);
  if (entry && entry->Result == TMethodResult::BlendSurface) return ReadSurface(form);
  BitmapView view;
  if (!form.PicBlend || !GetBitmapView(form.PicBlend->Handle(), &view) || view.BitCount != 24)
    return std::nullopt;
  return CopyResult(ResultLayout::Bgr24, view.Bits, view.Width, view.Height, view.Pitch);
}
