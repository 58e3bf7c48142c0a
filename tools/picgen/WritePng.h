#pragma once
// Writes red, green, blue, alpha bytes (top-down, tightly packed) as a PNG file, with libpng.
#include <cstdint>
#include <string>
#include <vector>

namespace picgen {

bool WritePng(const std::string& fileName, const std::vector<std::uint8_t>& rgba, int width,
              int height);

}  // namespace picgen
