#pragma once
// A folder of its own for one test's files, removed with everything in it afterwards. The tests of
// every layer use it, the program's among them as the folder the form reads its pictures from.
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

  // The folder's full name with a trailing '/', as the form takes its pictures' folder, so that a
  // file's full name is Path() + name.
  std::string Path() const { return Folder.string() + "/"; }
  // Writes a file into the folder and returns its full name.
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
  std::string Write(const std::string& name, const std::string& text) const;

 private:
  std::filesystem::path Folder;
};
