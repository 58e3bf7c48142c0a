/*
 * Checks the text that DirectDrawErrorText returns for result codes. Each listed code, DD_OK
 * included, must give one line that ends in a full stop and is shared with no other listed code.
 * Codes outside the known set give a fixed text without a full stop.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "DDraw.h"

namespace {

TEST(DirectDrawErrorText, EveryCodeHasASentenceOfItsOwn) {
  const HRESULT codes[] = {DD_OK,
                           DDERR_WRONGMODE,
                           DDERR_GENERIC,
                           DDERR_INVALIDPARAMS,
                           DDERR_OUTOFMEMORY,
                           E_NOINTERFACE,
                           DDERR_SURFACELOST,
                           DDERR_SURFACEBUSY,
                           DDERR_NOTLOCKED,
                           DDERR_INVALIDOBJECT,
                           DDERR_NOCLIPLIST,
                           DDERR_CANTCREATEDC,
                           DDERR_NODC};
  std::set<std::string> seen;
  for (HRESULT code : codes) {
    const std::string text = DirectDrawErrorText(code);
    EXPECT_NE(text, "Unrecognized Error") << "code 0x" << std::hex << code;
    // Stops the test here on an empty text, because calling back() on an empty string is
    // undefined.
    ASSERT_FALSE(text.empty()) << "code 0x" << std::hex << code;
    EXPECT_EQ(text.back(), '.') << "code 0x" << std::hex << code << ": " << text;
    EXPECT_EQ(text.find('\n'), std::string::npos) << "code 0x" << std::hex << code;
    // insert reports false when the set already holds the text, which means two codes share a
    // sentence.
    EXPECT_TRUE(seen.insert(text).second) << "code 0x" << std::hex << code << " repeats " << text;
  }
}

TEST(DirectDrawErrorText, WrongModeSaysWhy) {
  EXPECT_EQ(DirectDrawErrorText(DDERR_WRONGMODE),
            "This surface cannot be restored because it was created in a different mode.");
}

TEST(DirectDrawErrorText, UnknownCodesAreUnrecognized) {
  // The value 1 counts as success for SUCCEEDED but is still not DD_OK, and 0x88760000 has the
  // same upper half as DirectDraw's own codes. Neither may be taken for a known code.
  for (HRESULT code : {HRESULT{1}, HRESULT{-1}, static_cast<HRESULT>(0x88760000),
                       static_cast<HRESULT>(0x887601C3), static_cast<HRESULT>(0x7FFFFFFF)}) {
    EXPECT_EQ(DirectDrawErrorText(code), "Unrecognized Error") << "code 0x" << std::hex << code;
  }
}

}  // namespace
