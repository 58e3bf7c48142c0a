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
