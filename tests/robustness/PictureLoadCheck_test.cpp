// The program's check of a picture (its --check-picture option): the files that the form could
// not show are refused with their names and the form's own message, and those it shows pass,
// whatever their first bytes promise.
#include "PictureLoadCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "TempFolder.h"
#include "TestPictures.h"

namespace {

TEST(PictureLoadCheck, RefusesWhatTheFormCannotShowWithTheFilesName) {
  InitializeApplicationOnce();
  const TempFolder folder;
  const Bytes colour = JpegOf(8, 4, PatternA);
  Bytes garbage = {0xFF, 0xD8};
  for (char c : std::string(" and then no picture at all")) garbage.push_back(c);
  const struct {
    const char* Name;
    Bytes File;
    std::string Problem;  // after "'FILE' "; empty when the file passes
  } cases[] = {
      {"colour.jpg", colour, ""},
      {"grey.jpg", JpegOf(8, 4, PatternA, false, true), ""},
      {"progressive.jpg", JpegOf(8, 4, PatternA, true), ""},
      // The form shows a picture cut off in its data, as the decoder fills in the rest.
      {"cut in data.jpg", CutInPictureData(colour), ""},
      {"cmyk.jpg", CmykJpeg(), "is not a picture the program can load: \"JPEG error #26.\""},
      {"garbage.jpg", garbage, "is not a picture the program can load: \"JPEG error #"},
      {"cut in header.jpg", CutInHeader(colour),
       "is not a picture the program can load: \"JPEG error #"},
      {"empty.jpg", {}, "is not a picture the program can load: \"JPEG error #41.\""},
  };
  for (const auto& c : cases) {
    const std::string file = folder.Write(c.Name, c.File);
    const std::string problem = PictureLoadProblem(file);
    if (c.Problem.empty()) {
      EXPECT_EQ(problem, "") << c.Name;
    } else {
      EXPECT_EQ(problem.rfind("'" + file + "' " + c.Problem, 0), 0u) << c.Name << ": " << problem;
    }
  }
  EXPECT_EQ(PictureLoadProblem(folder.Path() + "missing.jpg"),
            "'" + folder.Path() +
                "missing.jpg' is not a picture the program can load: \"Cannot "
                "open file " +
                folder.Path() + "missing.jpg.\"");
}

}  // namespace
