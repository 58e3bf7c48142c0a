#pragma once
// The kinds of blend kernel. Every kind applies the same rule to the same table; they differ in
// how many colour bytes they look up at once. Best is the widest kind the processor runs, settled
// once per run; asked for another kind, a kernel uses that one, so that every kind can be checked
// and timed on any machine that runs it.
//
// - Vbmi: 64 colour bytes a step, their magnitudes looked up by byte permutes over four 64-byte
//   registers (AVX-512 VBMI, with BW for the byte masks).
// - Avx2: 32 colour bytes a step, looked up in sixteen 16-byte pieces by byte shuffles.
// - Plain: one table read per colour byte, on every processor.
enum class BlendKernel { Best, Vbmi, Avx2, Plain };
inline constexpr BlendKernel EachBlendKernel[] = {BlendKernel::Vbmi, BlendKernel::Avx2,
                                                  BlendKernel::Plain};

// Whether this processor runs `kernel` (Best and Plain always).
bool CanBlendWith(BlendKernel kernel);
// The kind Best stands for on this processor.
BlendKernel BestBlendKernel();
// "vbmi", "avx2", "plain" (and "best").
const char* BlendKernelName(BlendKernel kernel);
