// The folder of the running executable, and the pictures' names in it.
#include "ProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "Exception.h"
#include "TempFolder.h"

namespace {

TEST(ProgramFolderTest, IsTheExecutablesFolderWithATrailingSlash) {
  const std::optional<std::string> folder = ProgramFolder();
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->back(), '/');
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(*folder, executable.parent_path().string() + "/");
  EXPECT_TRUE(std::filesystem::exists(*folder + executable.filename().string()));
}

// Where the executable's link can't be read or names no folder, there is no folder: not the
// current directory's, not an empty one.
TEST(ProgramFolderTest, IsNothingWhenTheExecutablesLinkNamesNoFolder) {
  const TempFolder links;
  const struct {
    const char* Name;
    const char* Target;  // nullptr: no link at all
    std::optional<std::string> Folder;
  } cases[] = {{"no link", nullptr, std::nullopt},
               {"a bare name", "lumaris", std::nullopt},
               {"a relative name", "bin/lumaris", std::nullopt},
               {"a full name", "/opt/lumaris/lumaris", "/opt/lumaris/"},
               {"at the root", "/lumaris", "/"}};
  for (const auto& c : cases) {
    const std::string link = links.Path() + "" + c.Name;
    if (c.Target != nullptr) std::filesystem::create_symlink(c.Target, link);
    EXPECT_EQ(ProgramFolder(link), c.Folder) << c.Name;
  }
}

TEST(ProgramFolderTest, APictureWithoutAFolderCannotBeOpened) {
  EXPECT_EQ(PictureFileName(std::string("/opt/lumaris/"), "k&t.jpg"), "/opt/lumaris/k&t.jpg");
  try {
    PictureFileName(std::nullopt, "Velkora1.jpg");
    ADD_FAILURE() << "a name without a folder";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), "Cannot open file Velkora1.jpg");
  }
}

}  // namespace
