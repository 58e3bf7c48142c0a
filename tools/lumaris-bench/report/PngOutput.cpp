/*
 * Encodes the picture in memory first, so a failed encoding returns before WriteWhole is given the
 * file.
 */
#include "PngOutput.h"

#include <QBuffer>
#include <QImage>

#include "OutputFile.h"

std::string WritePng(const std::string& file, const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return "the picture could not be encoded as PNG";
  return WriteWhole(file, bytes);
}
