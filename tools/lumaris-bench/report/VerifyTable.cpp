/*
 * Prints one row of check results per verified run, adds details where something differed or
 * couldn't be checked, and returns the overall verdict that its last line states.
 */
#include "VerifyTable.h"

#include <cstdio>

bool PrintVerification(const std::vector<FadeRun>& runs) {
  std::printf(
      "\nverify (untimed, after every frame): each result against the blend rule "
      "computed from the decoded pictures, and what the window system was handed against it\n");
  std::printf("%-7s %7s %16s %16s\n", "method", "frames", "differing_frames", "differing_pixels");
  bool same = true;
  for (const FadeRun& run : runs) {
    // Runs that were not measured or not verified get no row and don't affect the verdict.
    if (!run.Available || !run.Verified) continue;
    const VerifyCount& v = *run.Verified;
    std::printf("%-7s %7d %16d %16lld\n", run.Method.c_str(), v.Frames, v.FramesDiffering,
                v.DifferingPixels);
    if (!v.First.empty()) std::printf("  first difference: %s\n", v.First.c_str());
    if (!v.Unchecked.empty()) std::printf("  not checked: %s\n", v.Unchecked.c_str());
    if (v.FramesUncheckedHanded > 0)
      std::printf("  window system's pixels not checked in %d frame(s): %s\n",
                  v.FramesUncheckedHanded, v.UncheckedHanded.c_str());
    // Once false it stays false. Window system pixels that couldn't be checked are reported above
    // but don't enter into it.
    same = same && v.DifferingPixels == 0 && v.Unchecked.empty();
  }
  std::printf("verify: %s\n", same ? "every pixel as the blend rule gives it" : "RESULTS DIFFER");
  return same;
}
