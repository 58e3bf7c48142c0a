#include "Decompressor.h"

#include "JpegDecoder.h"

namespace jpeg {

namespace {

struct HeaderStep {
  jpeg_decompress_struct* Info;
  const std::uint8_t* Data;
  std::size_t Size;
};

void CreateAndReadHeader(void* context) {
  auto& step = *static_cast<HeaderStep*>(context);
  jpeg_create_decompress(step.Info);
  // Whole-image buffers (progressive files, the two-pass quantizer) get no more than the output
  // picture may take; beyond it libjpeg fails, having no backing store.
  step.Info->mem->max_memory_to_use = static_cast<long>(MaxPictureBytes);
  jpeg_mem_src(step.Info, step.Data, static_cast<unsigned long>(step.Size));
  jpeg_read_header(step.Info, TRUE);
}

}  // namespace

Decompressor::Decompressor(const std::vector<std::uint8_t>& file) {
  State.Info.err = PrepareGuardedErrors(State.Errors);
  HeaderStep step{&State.Info, file.data(), file.size()};
  Run(CreateAndReadHeader, &step);
}

void Decompressor::Run(void (*step)(void* context), void* context) {
  const int code = RunGuarded(State.Errors, step, context);
  if (code != 0) throw JpegError(ClassicErrorCode(code));
}

}  // namespace jpeg
