#pragma once
// The program's choice of its picture folder, in its executable alone (see FormPictureFolder).
#include <string>

// From now on the form reads its pictures from `folder` (a full path with the trailing '/')
// instead of the folder of the executable; an empty one is no folder, and the pictures can't be
// opened.
void ChooseProgramPictureFolder(const std::string& folder);
