#include "ProgramFolder.h"

#include <filesystem>
#include <system_error>

std::string ProgramFolder() {
  // The link names the executable itself, whatever the current directory or the name it was
  // started by.
  std::error_code error;
  const std::string path = std::filesystem::read_symlink("/proc/self/exe", error).string();
  if (error) return {};
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
