#pragma once
// A folder of its own for one test's files, removed with everything in it afterwards.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder's full name, without a trailing separator.
  std::string Path() const { return Folder.string(); }
  // Writes a file into the folder and returns its full name.
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
  std::string Write(const std::string& name, const std::string& text) const;

 private:
  std::filesystem::path Folder;
};
