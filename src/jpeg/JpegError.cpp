/*
 * Builds the exception's text from its code and keeps the code.
 */
#include <string>

#include "JpegDecoder.h"

namespace jpeg {

JpegError::JpegError(int code)
    : std::runtime_error("JPEG error #" + std::to_string(code)), CodeValue(code) {}

}  // namespace jpeg
