#pragma once
// The result a method's last frame left: the blend bitmap for "Pixel" and "DIBits", the blend
// surface (locked through the form's own description, as a frame locks it) for "DDraw".
#include <optional>
#include <string>

#include "ResultCheck.h"

class TForm1;

// Nothing when the method's result does not exist or has a layout the check does not know.
std::optional<ResultImage> ReadMethodResult(TForm1& form, const std::string& method);
