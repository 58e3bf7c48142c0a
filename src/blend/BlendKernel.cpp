/*
 * Tells which blend kernels the processor runs, from feature checks kept after the first call, and
 * picks the widest; outside x86-64 builds that is Plain.
 */
#include "BlendKernel.h"

namespace {

// Asked on first use, so that no other initializer can find them unset.
bool HasVbmi() {
#if defined(__x86_64__)
  static const bool has =
      __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512bw");
  return has;
#else
  return false;
#endif
}

bool HasAvx2() {
#if defined(__x86_64__)
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
#else
  return false;
#endif
}

}  // namespace

bool CanBlendWith(BlendKernel kernel) {
  switch (kernel) {
    case BlendKernel::Vbmi:
      return HasVbmi();
    case BlendKernel::Avx2:
      return HasAvx2();
    // Best resolves to a kind already checked as runnable, at worst Plain.
    case BlendKernel::Best:
    case BlendKernel::Plain:
      break;
  }
  return true;
}

BlendKernel BestBlendKernel() {
  // Widest first: a processor with VBMI normally has AVX2 too, so the reverse order would stop
  // there.
  if (HasVbmi()) return BlendKernel::Vbmi;
  if (HasAvx2()) return BlendKernel::Avx2;
  return BlendKernel::Plain;
}

const char* BlendKernelName(BlendKernel kernel) {
  switch (kernel) {
    case BlendKernel::Vbmi:
      return "vbmi";
    case BlendKernel::Avx2:
      return "avx2";
    case BlendKernel::Plain:
      return "plain";
    case BlendKernel::Best:
      break;
  }
  return "best";
}
