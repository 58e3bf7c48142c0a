// The folder of the running executable.
#include "ProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ProgramFolderTest, IsTheExecutablesFolderWithATrailingSlash) {
  const std::string folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(folder, executable.parent_path().string() + "/");
  EXPECT_TRUE(std::filesystem::exists(folder + executable.filename().string()));
}

}  // namespace
