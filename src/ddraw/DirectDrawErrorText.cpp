// The sentences that DirectDraw's result codes stand for, as the program shows them after a prefix.
#include <array>
#include <utility>

#include "DDraw.h"

namespace {

// The size must match the number of entries: one too small doesn't compile, and one too large pads
// the array with {0, nullptr} pairs, which stay out of reach only because DD_OK, itself 0, is
// found first.
constexpr std::array<std::pair<HRESULT, const char*>, 13> ErrorTexts{{
    {DD_OK, "The request completed successfully."},
    {DDERR_WRONGMODE,
     "This surface cannot be restored because it was created in a different mode."},
    {DDERR_GENERIC, "There is an undefined error condition."},
    {DDERR_INVALIDPARAMS, "One or more of the parameters passed to the method are incorrect."},
    {DDERR_OUTOFMEMORY, "DirectDraw does not have enough memory to perform the operation."},
    {E_NOINTERFACE, "The requested interface is not supported by this object."},
    {DDERR_SURFACELOST,
     "Access to the surface is refused because the surface memory is gone. Call Restore on the "
     "surface to restore it."},
    {DDERR_SURFACEBUSY,
     "Access to the surface is refused because the surface is locked by another thread."},
    {DDERR_NOTLOCKED, "An attempt was made to unlock a surface that was not locked."},
    {DDERR_INVALIDOBJECT, "DirectDraw received a pointer that was an invalid DirectDraw object."},
    {DDERR_NOCLIPLIST, "No clip list is available."},
    {DDERR_CANTCREATEDC, "Windows cannot create any more device contexts."},
    {DDERR_NODC, "No device context was ever created for this surface."},
}};

}  // namespace

// Searches from the front and copies the sentence into a string the caller owns. The whole code
// must match, so a success code other than DD_OK, such as 1, also ends in the fallback text.
std::string DirectDrawErrorText(HRESULT code) {
  for (const auto& [known, text] : ErrorTexts) {
    if (known == code) return text;
  }
  return "Unrecognized Error";
}
