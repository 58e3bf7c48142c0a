#pragma once
// JPEG files edited by the tests: cut short in their header or picture data, or with a frame
// header that claims another size.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace jpegedit {

using Bytes = std::vector<std::uint8_t>;

// Offset of the first marker 0xFF `code` behind the start-of-image marker; throws when missing.
std::size_t FindMarker(const Bytes& jpeg, std::uint8_t code);
// The first bytes only, ending inside the quantization tables: the header is incomplete.
Bytes CutInHeader(const Bytes& jpeg);
// The header whole and half of the entropy-coded data behind the start of scan.
Bytes CutInPictureData(const Bytes& jpeg);
// The same file with its (baseline or progressive) frame header claiming another size.
Bytes ClaimingSize(const Bytes& jpeg, int width, int height);

}  // namespace jpegedit
