/*
 * Turns the command line into a BenchOptions by walking the arguments once over the defaults. Each
 * bad argument ends the walk through Fail, which prints the reason and the usage to stderr and
 * yields an empty optional.
 */
#include "BenchOptions.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

constexpr const char* Usage =
    "usage: lumaris-bench [--pic1 FILE --pic2 FILE] [--depth 32|24|16|15] [--chart FILE.png]\n"
    "                     [--frames N] [--repeat R] [--soak]\n"
    "  Renders the fade up (levels 1..128) with \"Pixel\", \"DIBits\" and \"DDraw\" on the real\n"
    "  form, headless, and prints frame times in microseconds. --soak also runs 1000 frames of\n"
    "  each method and checks that resident memory stays flat.\n";

bool ParseCount(const char* text, int minimum, int* value) {
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  // Rejects text without digits, a tail as in "12x", and values outside minimum to 1000000. An
  // overflow comes back from strtol as its largest or smallest long, so the range test catches it.
  // On failure *value is unchanged.
  if (end == text || *end != '\0' || parsed < minimum || parsed > 1000000) return false;
  *value = static_cast<int>(parsed);
  return true;
}

std::optional<PixelFormat> FormatOfDepth(int depth) {
  switch (depth) {
    case 32:
      return PixelFormat::Rgb32();
    case 24:
      return PixelFormat::Rgb24();
    case 16:
      return PixelFormat::Rgb565();
    case 15:
      return PixelFormat::Rgb555();
    default:
      return std::nullopt;
  }
}

std::optional<BenchOptions> Fail(const std::string& why) {
  std::fprintf(stderr, "lumaris-bench: %s\n%s", why.c_str(), Usage);
  return std::nullopt;
}

}  // namespace

std::optional<BenchOptions> ParseBenchOptions(int argc, char** argv) {
  BenchOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(Usage, stdout);
      std::exit(0);
    }
    if (arg == "--soak") {
      options.Soak = true;
      continue;
    }
    // From here each option takes a value, so an unknown option in last place is reported as
    // missing one.
    if (i + 1 >= argc) return Fail("missing value after " + std::string(arg));
    const char* value = argv[++i];
    if (arg == "--pic1") {
      options.Pic1 = value;
    } else if (arg == "--pic2") {
      options.Pic2 = value;
    } else if (arg == "--chart") {
      options.Chart = value;
    } else if (arg == "--depth") {
      int depth = 0;
      // Depth 8 parses as a count but has no format, so it fails like "abc" does.
      const auto format = ParseCount(value, 1, &depth) ? FormatOfDepth(depth) : std::nullopt;
      if (!format) return Fail("--depth takes 32, 24, 16 or 15");
      options.Depth = depth;
      options.Format = *format;
    } else if (arg == "--frames") {
      if (!ParseCount(value, 1, &options.Frames)) return Fail("--frames takes a count >= 1");
    } else if (arg == "--repeat") {
      if (!ParseCount(value, 1, &options.Repeat)) return Fail("--repeat takes a count >= 1");
    } else {
      return Fail("unknown option " + std::string(arg));
    }
  }
  // The two pictures come as a pair: both empty passes, one alone fails.
  if (options.Pic1.empty() != options.Pic2.empty()) return Fail("give both --pic1 and --pic2");
  return options;
}
