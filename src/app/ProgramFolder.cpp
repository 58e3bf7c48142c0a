#include "ProgramFolder.h"

#include <filesystem>
#include <system_error>

#include "Exception.h"

std::optional<std::string> ProgramFolder(const std::string& executableLink) {
  // The link names the executable itself, whatever the current directory or the name it was
  // started by.
  std::error_code error;
  const std::string path = std::filesystem::read_symlink(executableLink, error).string();
  if (error || path.empty() || path.front() != '/') return std::nullopt;
  return path.substr(0, path.rfind('/') + 1);
}

std::string PictureFileName(const std::optional<std::string>& folder, const std::string& name) {
  if (!folder) throw Exception("Cannot open file " + name);
  return *folder + name;
}

NamedPictureFolder NamePictureFolder(const std::string& given) {
  // An empty name would stand for the current directory, which never stands in for the folder.
  if (given.empty()) return {"", "no folder named"};
  std::error_code error;
  const std::filesystem::path path = std::filesystem::canonical(given, error);
  if (error) {
    return {"", error == std::errc::no_such_file_or_directory ? "no such folder" : error.message()};
  }
  if (!std::filesystem::is_directory(path, error)) return {"", "not a folder"};
  std::string folder = path.string();
  if (folder.back() != '/') folder += '/';
  return {folder, ""};
}
