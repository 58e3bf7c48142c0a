// Every message code of the decoder library maps to the classic number (libjpeg, interface 61) of
// the message with the same name.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "JpegDecoder.h"

namespace {

// One row of the expected table: a message name as the library spells it, and the number that
// ClassicErrorCode must give for it. The test loads the rows into a map by name, so the order of
// the rows has no effect on the result.
struct ClassicNumber {
  const char* Name;
  int Code;
};

// The classic list in its order, numbered from 0; then the messages that libjpeg-turbo has beyond
// it, numbered on after the classic list in the library's order.
const ClassicNumber ClassicNumbers[] = {
    {"JMSG_NOMESSAGE", 0},
    {"JERR_BAD_ALIGN_TYPE", 1},
    {"JERR_BAD_ALLOC_CHUNK", 2},
    {"JERR_BAD_BUFFER_MODE", 3},
    {"JERR_BAD_COMPONENT_ID", 4},
    {"JERR_BAD_DCT_COEF", 5},
    {"JERR_BAD_DCTSIZE", 6},
    {"JERR_BAD_HUFF_TABLE", 7},
    {"JERR_BAD_IN_COLORSPACE", 8},
    {"JERR_BAD_J_COLORSPACE", 9},
    {"JERR_BAD_LENGTH", 10},
    {"JERR_BAD_LIB_VERSION", 11},
    {"JERR_BAD_MCU_SIZE", 12},
    {"JERR_BAD_POOL_ID", 13},
    {"JERR_BAD_PRECISION", 14},
    {"JERR_BAD_PROGRESSION", 15},
    {"JERR_BAD_PROG_SCRIPT", 16},
    {"JERR_BAD_SAMPLING", 17},
    {"JERR_BAD_SCAN_SCRIPT", 18},
    {"JERR_BAD_STATE", 19},
    {"JERR_BAD_STRUCT_SIZE", 20},
    {"JERR_BAD_VIRTUAL_ACCESS", 21},
    {"JERR_BUFFER_SIZE", 22},
    {"JERR_CANT_SUSPEND", 23},
    {"JERR_CCIR601_NOTIMPL", 24},
    {"JERR_COMPONENT_COUNT", 25},
    {"JERR_CONVERSION_NOTIMPL", 26},
    {"JERR_DAC_INDEX", 27},
    {"JERR_DAC_VALUE", 28},
    {"JERR_DHT_INDEX", 29},
    {"JERR_DQT_INDEX", 30},
    {"JERR_EMPTY_IMAGE", 31},
    {"JERR_EMS_READ", 32},
    {"JERR_EMS_WRITE", 33},
    {"JERR_EOI_EXPECTED", 34},
    {"JERR_FILE_READ", 35},
    {"JERR_FILE_WRITE", 36},
    {"JERR_FRACT_SAMPLE_NOTIMPL", 37},
    {"JERR_HUFF_CLEN_OVERFLOW", 38},
    {"JERR_HUFF_MISSING_CODE", 39},
    {"JERR_IMAGE_TOO_BIG", 40},
    {"JERR_INPUT_EMPTY", 41},
    {"JERR_INPUT_EOF", 42},
    {"JERR_MISMATCHED_QUANT_TABLE", 43},
    {"JERR_MISSING_DATA", 44},
    {"JERR_MODE_CHANGE", 45},
    {"JERR_NOTIMPL", 46},
    {"JERR_NOT_COMPILED", 47},
    {"JERR_NO_BACKING_STORE", 48},
    {"JERR_NO_HUFF_TABLE", 49},
    {"JERR_NO_IMAGE", 50},
    {"JERR_NO_QUANT_TABLE", 51},
    {"JERR_NO_SOI", 52},
    {"JERR_OUT_OF_MEMORY", 53},
    {"JERR_QUANT_COMPONENTS", 54},
    {"JERR_QUANT_FEW_COLORS", 55},
    {"JERR_QUANT_MANY_COLORS", 56},
    {"JERR_SOF_DUPLICATE", 57},
    {"JERR_SOF_NO_SOS", 58},
    {"JERR_SOF_UNSUPPORTED", 59},
    {"JERR_SOI_DUPLICATE", 60},
    {"JERR_SOS_NO_SOF", 61},
    {"JERR_TFILE_CREATE", 62},
    {"JERR_TFILE_READ", 63},
    {"JERR_TFILE_SEEK", 64},
    {"JERR_TFILE_WRITE", 65},
    {"JERR_TOO_LITTLE_DATA", 66},
    {"JERR_UNKNOWN_MARKER", 67},
    {"JERR_VIRTUAL_BUG", 68},
    {"JERR_WIDTH_OVERFLOW", 69},
    {"JERR_XMS_READ", 70},
    {"JERR_XMS_WRITE", 71},
    {"JMSG_COPYRIGHT", 72},
    {"JMSG_VERSION", 73},
    {"JTRC_16BIT_TABLES", 74},
    {"JTRC_ADOBE", 75},
    {"JTRC_APP0", 76},
    {"JTRC_APP14", 77},
    {"JTRC_DAC", 78},
    {"JTRC_DHT", 79},
    {"JTRC_DQT", 80},
    {"JTRC_DRI", 81},
    {"JTRC_EMS_CLOSE", 82},
    {"JTRC_EMS_OPEN", 83},
    {"JTRC_EOI", 84},
    {"JTRC_HUFFBITS", 85},
    {"JTRC_JFIF", 86},
    {"JTRC_JFIF_BADTHUMBNAILSIZE", 87},
    {"JTRC_JFIF_EXTENSION", 88},
    {"JTRC_JFIF_THUMBNAIL", 89},
    {"JTRC_MISC_MARKER", 90},
    {"JTRC_PARMLESS_MARKER", 91},
    {"JTRC_QUANTVALS", 92},
    {"JTRC_QUANT_3_NCOLORS", 93},
    {"JTRC_QUANT_NCOLORS", 94},
    {"JTRC_QUANT_SELECTED", 95},
    {"JTRC_RECOVERY_ACTION", 96},
    {"JTRC_RST", 97},
    {"JTRC_SMOOTH_NOTIMPL", 98},
    {"JTRC_SOF", 99},
    {"JTRC_SOF_COMPONENT", 100},
    {"JTRC_SOI", 101},
    {"JTRC_SOS", 102},
    {"JTRC_SOS_COMPONENT", 103},
    {"JTRC_SOS_PARAMS", 104},
    {"JTRC_TFILE_CLOSE", 105},
    {"JTRC_TFILE_OPEN", 106},
    {"JTRC_THUMB_JPEG", 107},
    {"JTRC_THUMB_PALETTE", 108},
    {"JTRC_THUMB_RGB", 109},
    {"JTRC_UNKNOWN_IDS", 110},
    {"JTRC_XMS_CLOSE", 111},
    {"JTRC_XMS_OPEN", 112},
    {"JWRN_ADOBE_XFORM", 113},
    {"JWRN_BOGUS_PROGRESSION", 114},
    {"JWRN_EXTRANEOUS_DATA", 115},
    {"JWRN_HIT_MARKER", 116},
    {"JWRN_HUFF_BAD_CODE", 117},
    {"JWRN_JFIF_MAJOR", 118},
    {"JWRN_JPEG_EOF", 119},
    {"JWRN_MUST_RESYNC", 120},
    {"JWRN_NOT_SEQUENTIAL", 121},
    {"JWRN_TOO_MUCH_DATA", 122},
    // Beyond the classic list.
    {"JERR_ARITH_NOTIMPL", 123},
    {"JERR_BAD_CROP_SPEC", 124},
    {"JERR_NO_ARITH_TABLE", 125},
    {"JWRN_ARITH_BAD_CODE", 126},
    {"JWRN_BOGUS_ICC", 127},
    {"JERR_BAD_DROP_SAMPLING", 128},
};

// Joins two lists by message name. The position of a name in LibraryMessageNames is the library's
// own code, and the table gives the classic number for that name. Equal lengths, no repeated name
// in the table and no repeated number in the results together make the mapping one to one, with
// nothing left over on either side.
TEST(ClassicErrorCode, EveryLibraryMessageGetsTheClassicNumberOfItsName) {
  std::map<std::string, int> expected;
  for (const ClassicNumber& entry : ClassicNumbers) {
    // emplace keeps the first entry and returns false in second when the name is already there.
    // Without this check a repeated row would show up only as a puzzling difference in length
    // below.
    EXPECT_TRUE(expected.emplace(entry.Name, entry.Code).second) << entry.Name << " twice";
  }
  const std::vector<std::string> names = jpeg::LibraryMessageNames();
  // Unequal lengths mean the two lists can't be paired off, so the test ends here instead of
  // adding a mismatch for name after name.
  ASSERT_EQ(names.size(), expected.size()) << "the library's list and the table differ in length";
  std::set<int> codes;
  for (int code = 0; code < static_cast<int>(names.size()); ++code) {
    const auto found = expected.find(names[code]);
    if (found == expected.end()) {
      // Records the failure and goes on, so that one run lists the unknown names together. The
      // continue is needed because found is the end iterator here and must not be dereferenced.
      ADD_FAILURE() << "library code " << code << ": " << names[code] << " is not in the table";
      continue;
    }
    EXPECT_EQ(jpeg::ClassicErrorCode(code), found->second)
        << "library code " << code << " (" << names[code] << ")";
    // Collects the numbers the function returned, not those the table expects, so the count below
    // judges the mapping itself.
    codes.insert(jpeg::ClassicErrorCode(code));
  }
  // A set drops repeats: if two library codes both gave 41, it would hold one number fewer than
  // there are names. A name missing from the table also leaves it short, since the loop skips the
  // insert.
  EXPECT_EQ(codes.size(), names.size()) << "two library codes share a classic number";
}

// Looks messages up by name, so the numbers checked here don't depend on where the library places
// a message in its own list. The decode and header tests expect these same three numbers for an
// empty buffer, for data without a start marker and for a header that claims too large a size.
TEST(ClassicErrorCode, TheProgramsTwoNumbersAndTheHugeHeaderReadApart) {
  const std::vector<std::string> names = jpeg::LibraryMessageNames();
  std::map<std::string, int> classic;
  for (int code = 0; code < static_cast<int>(names.size()); ++code) {
    classic[names[code]] = jpeg::ClassicErrorCode(code);
  }
  // operator[] adds a missing name with the value 0, so a message the library lacks fails as 0
  // against 41 instead of throwing.
  EXPECT_EQ(classic["JERR_INPUT_EMPTY"], 41);
  EXPECT_EQ(classic["JERR_NO_SOI"], 52);
  EXPECT_EQ(classic["JERR_IMAGE_TOO_BIG"], 40);
  // Tries both sides of the valid range. The table runs from 0 to 128, so -1 lies below it and
  // 1000 well above, and both must come back unchanged rather than index outside the list.
  EXPECT_EQ(jpeg::ClassicErrorCode(-1), -1) << "a code outside the list stays as it is";
  EXPECT_EQ(jpeg::ClassicErrorCode(1000), 1000);
}

}  // namespace
