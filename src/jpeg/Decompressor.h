#pragma once
// A libjpeg decompressor reading a file held in memory, destroyed with everything libjpeg
// allocated for it whatever way the decode ends.
#include <cstdint>
#include <vector>

#include "JpegGuard.h"

namespace jpeg {

class Decompressor {
 public:
  // Creates the codec and reads the header; raises JpegError.
  explicit Decompressor(const std::vector<std::uint8_t>& file);
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;

  jpeg_decompress_struct& Codec() { return State.Info; }
  // Runs step(context) under the error guard; raises JpegError when libjpeg fails in it.
  void Run(void (*step)(void* context), void* context);

 private:
  // A member, so that it is destroyed also when the constructor fails after creating it. A
  // cleared struct is safe to destroy, and so is one whose creation failed.
  struct OwnedCodec {
    GuardedErrors Errors{};
    jpeg_decompress_struct Info{};
    OwnedCodec() = default;
    OwnedCodec(const OwnedCodec&) = delete;
    OwnedCodec& operator=(const OwnedCodec&) = delete;
    ~OwnedCodec() { jpeg_destroy_decompress(&Info); }
  };
  OwnedCodec State;
};

}  // namespace jpeg
