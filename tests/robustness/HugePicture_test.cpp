// Pictures whose headers claim more pixels than the machine can give: the user is told "Out of
// memory." wherever the memory runs out, and the program goes on without the picture. Each case
// runs in a child process under an address-space limit a little above what the process uses
// already. AddressSanitizer reserves far more address space than any such limit, so under it the
// limit is left out; the claim of 65500 x 65500 pixels (12.8 GB at 24 bits) is refused before
// anything is allocated and still runs there, while the claim that only the limit can stop is
// skipped.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>

#include "FadeEveryMethod.h"
#include "LumarisFixture.h"
#include "TApplication.h"
#include "TestPictures.h"

#if defined(__SANITIZE_ADDRESS__)
#define LUMARIS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMARIS_ASAN 1
#endif
#endif

namespace {

#ifdef LUMARIS_ASAN
constexpr bool UnderAsan = true;
#else
constexpr bool UnderAsan = false;
#endif

struct HugeCase {
  std::string Name;
  int Width;
  int Height;
  bool NeedsLimit;     // only the address-space limit stops it
  int LimitMiB = 768;  // above what the process maps; 0: no limit, the claim is refused unread
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const HugeCase& c, std::ostream* out) {
  *out << c.Name;
}

// What the process maps now and uses, in bytes: the heap's free room at its top, which the
// application reserves at its start, is left out, so that a limit counts from what is in use.
rlim_t UsedBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmSize:", 0) == 0) {
      return std::stoull(line.substr(7)) * 1024 - mallinfo2().keepcost;
    }
  }
  return 0;
}

// The child's part: prints what the user was shown and how the fades went, then exits 0.
[[noreturn]] void LoadAndFadeUnderLimit(TForm1*& form, RecordingMessageSink& sink, int limitMiB) {
  if (!UnderAsan && limitMiB > 0) {
    const rlim_t bytes = UsedBytes() + (static_cast<rlim_t>(limitMiB) << 20);
    const rlimit limit{bytes, bytes};
    if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(3);
  }
  Application->CreateForm(form, Form1Description());
  Application->ProcessMessages();
  for (const std::string& text : sink.Texts()) std::fprintf(stderr, "start: [%s]\n", text.c_str());
  sink.Clear();
  for (const auto& [method, fade] : FadeWithEveryMethod(*form, sink)) {
    std::fprintf(stderr, "%s: %zu message(s)\n", MethodName(method), fade.Messages.size());
  }
  Application->DestroyForms();
  form = nullptr;
  std::fprintf(stderr, "went on\n");
  std::fflush(stderr);
  std::_Exit(0);
}

class HugePictureTest : public LumarisFormTest, public ::testing::WithParamInterface<HugeCase> {};

TEST_P(HugePictureTest, ClaimIsReportedAndTheProgramGoesOn) {
  const HugeCase& c = GetParam();
  if (UnderAsan && c.NeedsLimit) GTEST_SKIP() << c.Name << " needs an address-space limit";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Folder.Write("Velkora1.jpg", ClaimingSize(JpegOf(16, 16, PatternA), c.Width, c.Height));
  Folder.Write("k&t.jpg", JpegOf(16, 16, PatternB));
  // Without picture 1 the frames do nothing, whatever the method.
  EXPECT_EXIT(LoadAndFadeUnderLimit(Form1, Messages, c.LimitMiB), ::testing::ExitedWithCode(0),
              "start: \\[Out of memory\\.\\]\n"
              "Pixel: 0 message\\(s\\)\nDIBits: 0 message\\(s\\)\nDDraw: 0 message\\(s\\)\n"
              "went on\n")
      << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Claims, HugePictureTest,
                         ::testing::Values(HugeCase{"Claims65500x65500", 65500, 65500, false},
                                           HugeCase{"Claims30000x20000", 30000, 20000, true},
                                           // Rows of exactly 2 GiB: one byte more than a bitmap
                                           // can hold, so the decoder refuses it too, unread.
                                           HugeCase{"Claims21845x32768", 21845, 32768, false, 0},
                                           // Decodes within the limit; the bitmap's copy fails.
                                           HugeCase{"BitmapCopyFails", 12000, 12000, true, 600}),
                         [](const auto& info) { return info.param.Name; });

}  // namespace
