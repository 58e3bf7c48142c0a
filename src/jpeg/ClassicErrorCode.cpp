// The classic numbering of the decoder's messages. The program's users read libjpeg's message
// codes of interface 61 ("JPEG error #52" for a file without the start-of-image marker, #41 for
// empty input); libjpeg-turbo numbers the same messages differently, so every code is mapped to
// the classic number of the message with the same name.
#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "JpegDecoder.h"

// jpeglib.h uses size_t and FILE without declaring them.
#include <jpeglib.h>
// The first inclusion declares the codes; the second expands the message list into names.
#include <jerror.h>

namespace jpeg {

namespace {

// The library's messages by code: jerror.h expands JMESSAGE once per message, in code order.
constexpr std::string_view LibraryNames[] = {
#define JMESSAGE(code, string) #code,
#include <jerror.h>
};
constexpr std::size_t LibraryCount = std::size(LibraryNames);

// Messages of the library that the classic numbering does not count. libjpeg-turbo appended the
// first five to the end of the list: cropping, arithmetic coding tables and data, and ICC
// profiles. The classic numbers that the program's messages quote count no refusal of arithmetic
// coding either: with it, empty input would be 42 and the missing start-of-image marker 53.
constexpr std::string_view OutsideClassic[] = {
    "JERR_BAD_CROP_SPEC", "JERR_NO_ARITH_TABLE",    "JWRN_ARITH_BAD_CODE",
    "JWRN_BOGUS_ICC",     "JERR_BAD_DROP_SAMPLING", "JERR_ARITH_NOTIMPL",
};

constexpr bool IsOutsideClassic(std::string_view name) {
  for (const std::string_view outside : OutsideClassic) {
    if (name == outside) return true;
  }
  return false;
}

// The classic list keeps the library's order without those; each of them gets a number after the
// classic list, so that it never reads like a classic message.
constexpr std::array<int, LibraryCount> ClassicCodes() {
  std::array<int, LibraryCount> codes{};
  int next = 0;
  for (const bool outside : {false, true}) {
    for (std::size_t code = 0; code < LibraryCount; ++code) {
      if (IsOutsideClassic(LibraryNames[code]) == outside) codes[code] = next++;
    }
  }
  return codes;
}

constexpr std::array<int, LibraryCount> Classic = ClassicCodes();
static_assert(Classic[JERR_INPUT_EMPTY] == 41 && Classic[JERR_NO_SOI] == 52);

}  // namespace

int ClassicErrorCode(int libraryCode) {
  if (libraryCode < 0 || static_cast<std::size_t>(libraryCode) >= LibraryCount) return libraryCode;
  return Classic[static_cast<std::size_t>(libraryCode)];
}

std::vector<std::string> LibraryMessageNames() {
  return {std::begin(LibraryNames), std::end(LibraryNames)};
}

}  // namespace jpeg
