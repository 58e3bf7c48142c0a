#pragma once
// Checks of the command line's values, each returning an error text (empty when the value holds).
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "PixelFormat.h"

// Plain decimal digits, as an int; nothing for blanks, a sign, other characters or an overflow.
std::optional<int> ParseDecimal(const QString& text);
// A whole number in [minimum, maximum], stored in *value.
std::string ReadCount(const QString& option, const QString& text, int minimum, int maximum,
                      int* value);
std::optional<PixelFormat> FormatOfDepth(int depth);
// A file that exists and can be read.
std::string CheckReadable(const QString& option, const QString& file);
enum class PathKind { File, Folder };
// A file (or folder) that can be written: an existing writable one, or a new one in a writable
// folder.
std::string CheckWritable(const QString& option, const QString& path,
                          PathKind kind = PathKind::File);
// Fade levels 0..128 separated by commas, in the order given, each once.
std::string ReadLevels(const QString& option, const QString& text, std::vector<int>* levels);
