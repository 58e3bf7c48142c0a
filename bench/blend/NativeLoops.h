#pragma once
// Loops compiled for this very processor (-O3 -march=native), as a compiler does its best with
// them: the floor every blend of two frames into a third stands on, and the exact rule without a
// table.
#include <cstddef>
#include <cstdint>

// Reads `bytes` of each picture and writes as many: a pass of the memory traffic a blend needs,
// with one instruction of work per vector, so that only the memory limits it.
void FloorPass(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* result,
               std::size_t bytes);

// a + trunc(level * (b - a) / 128) for every byte, computed rather than looked up.
void PlainRuleLoop(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* result,
                   std::size_t bytes, int level);
