#pragma once
// The machine's floor for a frame: one pass that reads two buffers of the frame's bytes and writes
// a third (their byte-wise average, SSE2, sixteen bytes at a time), timed in the same run as the
// frames. No blend can read its two pictures and write its result in less.
#include <cstddef>
#include <cstdint>
#include <vector>

class FloorPass {
 public:
  explicit FloorPass(std::size_t bytes);
  // Microseconds for one pass.
  double Time();

 private:
  std::vector<std::uint8_t> First, Second, Result;
};
