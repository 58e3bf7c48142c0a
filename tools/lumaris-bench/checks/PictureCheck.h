#pragma once
// The pictures of a run, checked before any work: each must be a JPEG file the program can load,
// and a colour one for --verify. Messages name the file as the user gave it, never a copy the tool
// makes of it.
#include <string>

struct BenchOptions;

// A picture of the run: how the user names it ("--pic1", or "picture 1" for the program's own) and
// its file.
struct RunPicture {
  std::string Role;
  std::string File;
};

// Picture 1 or 2 (`which`), the given one or the program's own beside the tool.
RunPicture PictureOfRun(const BenchOptions& options, int which);

// Why the program cannot use the picture, as one line naming it; empty when it can.
std::string PictureProblem(const RunPicture& picture, bool verify);
