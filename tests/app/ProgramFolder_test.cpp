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

// A folder named on the command line is fixed at start as the full name of the folder it names,
// links resolved, or refused with a few words; an empty name never stands for the current
// directory.
TEST(ProgramFolderTest, ANamedPictureFolderIsResolvedOrRefused) {
  const TempFolder place;
  const std::filesystem::path root = std::filesystem::canonical(place.Path());
  std::filesystem::create_directory(root / "pictures");
  std::filesystem::create_directory_symlink(root / "pictures", root / "link");
  place.Write("file.jpg", std::string("x"));
  const std::string pictures = (root / "pictures").string() + "/";
  const struct {
    std::string Given;
    NamedPictureFolder Named;
  } cases[] = {
      {(root / "pictures").string(), {pictures, ""}},
      {(root / "pictures").string() + "/", {pictures, ""}},
      {(root / "link").string(), {pictures, ""}},
      {(root / "pictures" / ".." / "pictures").string(), {pictures, ""}},
      {"/", {"/", ""}},
      {(root / "missing").string(), {"", "no such folder"}},
      {(root / "file.jpg").string(), {"", "not a folder"}},
      {"", {"", "no folder named"}},
  };
  for (const auto& c : cases) {
    const NamedPictureFolder named = NamePictureFolder(c.Given);
    EXPECT_EQ(named.Path, c.Named.Path) << c.Given;
    EXPECT_EQ(named.Refusal, c.Named.Refusal) << c.Given;
  }
  // A relative name is taken from the current directory once, at start.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(root);
  const NamedPictureFolder relative = NamePictureFolder("pictures");
  std::filesystem::current_path(before);
  EXPECT_EQ(relative.Path, pictures);
}

}  // namespace
