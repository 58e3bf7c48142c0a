/*
 * Makes a uniquely named folder under the system's temporary directory, writes test files into it
 * and deletes the whole tree at the end.
 */
#include "TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumaris-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the string must be writable and holds the real name only
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  Folder = pattern;
}

TempFolder::~TempFolder() {
  // With an error code remove_all reports a failed deletion without throwing, which would end the
  // program in a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(Folder, ignored);
}

std::string TempFolder::Write(const std::string& name,
                              const std::vector<std::uint8_t>& bytes) const {
  const std::filesystem::path file = Folder / name;
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file.string();
}

std::string TempFolder::Write(const std::string& name, const std::string& text) const {
  return Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}
