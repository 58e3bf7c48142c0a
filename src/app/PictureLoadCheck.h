#pragma once
// The program's check of a picture file before it is used (its --check-picture option): the file
// is loaded exactly as the form loads its pictures, so a file that passes shows, and one that fails
// is refused with its name and the program's own message, which the form's box would show
// without the name.
#include <string>

// Why the program can't show `file`, as one line that names it as given; empty when it can.
std::string PictureLoadProblem(const std::string& file);
