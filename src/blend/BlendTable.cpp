#include "BlendTable.h"

std::int32_t BlendTable[BlendTableSize] = {};

void BuildBlendTable(std::int32_t level) {
  // C++ division truncates toward zero, so a negative quotient is rounded up, never down: the
  // entries are odd-symmetric around BlendTableZero.
  for (std::int32_t d = -BlendTableZero; d <= BlendTableZero; ++d) {
    BlendTable[BlendTableZero + d] = level * d / BlendLevelMax;
  }
}
