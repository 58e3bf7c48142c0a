#pragma once
// The folder of the running executable, where the program's pictures lie beside it.
#include <optional>
#include <string>

// The full path of the executable up to and including the last '/', read from the link that names
// it; nothing when the link can't be read or names no folder.
std::optional<std::string> ProgramFolder(const std::string& executableLink = "/proc/self/exe");

// The folder the form loads its pictures from. A seam chosen at link time: the program's
// executable holds ProgramPictureFolder.cpp, which is the folder of its --pictures option, else
// ProgramFolder(); whatever
// else links the app library (tests, benchmarks) gets PictureFolderOverride.cpp, which takes
// TForm1::PictureFolderOverride when it is set. So the program holds no such name.
std::optional<std::string> FormPictureFolder();

// The full name of a picture in `folder`. Without a folder no file can be named, and the picture
// can't be opened: raises Exception("Cannot open file <name>"). The current directory never
// stands in for the folder.
std::string PictureFileName(const std::optional<std::string>& folder, const std::string& name);

// A picture folder named on the command line, as the full path of the folder it names (links
// resolved) with the trailing '/', fixed at start so that no later change of the current directory
// moves it. Why it can't be one, as a few words ("no such folder", "not a folder"), when it
// names no folder that exists.
struct NamedPictureFolder {
  std::string Path;
  std::string Refusal;
};
NamedPictureFolder NamePictureFolder(const std::string& given);
