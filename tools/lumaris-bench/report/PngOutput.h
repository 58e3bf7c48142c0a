#pragma once
// A picture written as a PNG file, whole or not at all.
#include <string>

class QImage;

// Returns the reason when the file can't be written (the picture left no PNG, the disk is full),
// empty when written.
std::string WritePng(const std::string& file, const QImage& image);
