/*
 * Turns command-line text into values and tests paths before they are used. The readers and checks
 * return an empty string on success and otherwise a full message naming the option, so a caller
 * can print it as it stands. FormatOfDepth instead answers an unsupported depth with an empty
 * optional.
 */
#include "OptionValues.h"

#include <QFileInfo>
#include <algorithm>

namespace {

std::string Text(const QString& text) {
  return text.toStdString();
}

// The folder a new file or folder would be made in.
QFileInfo ParentOf(const QString& path) {
  // The absolute path gives a bare name such as "out.png" a parent too, the current folder.
  return QFileInfo(QFileInfo(path).absolutePath());
}

}  // namespace

// Writes *value only on success, so a default already stored there survives an error.
std::string ReadCount(const QString& option, const QString& text, int minimum, int maximum,
                      int* value) {
  bool ok = false;
  // Parsing in 64 bits lets a number too large for int, such as 3000000000, reach the range check
  // instead of failing as not a number.
  const qlonglong parsed = text.toLongLong(&ok);
  const QString range = QString("from %1 to %2").arg(minimum).arg(maximum);
  if (!ok) return Text(QString("--%1 takes a whole number %2, not '%3'").arg(option, range, text));
  if (parsed < minimum || parsed > maximum)
    return Text(QString("--%1 is out of range: %2 (takes %3)").arg(option, text, range));
  *value = static_cast<int>(parsed);
  return {};
}

std::optional<PixelFormat> FormatOfDepth(int depth) {
  switch (depth) {
    case 32:
      return PixelFormat::Rgb32();
    case 24:
      return PixelFormat::Rgb24();
    case 16:
      return PixelFormat::Rgb565();
    case 15:
      return PixelFormat::Rgb555();
    default:
      return std::nullopt;
  }
}

std::string CheckReadable(const QString& option, const QString& file) {
  const QFileInfo info(file);
  // The tests go from general to specific, so that a missing file isn't reported as a permission
  // problem.
  if (!info.exists())
    return Text(QString("--%1: cannot read '%2': no such file").arg(option, file));
  if (!info.isFile()) return Text(QString("--%1: cannot read '%2': not a file").arg(option, file));
  if (!info.isReadable())
    return Text(QString("--%1: cannot read '%2': permission denied").arg(option, file));
  return {};
}

// An existing path must be of the wanted kind and writable. A new one needs a parent folder that
// already exists and can be written to; nothing is created here.
std::string CheckWritable(const QString& option, const QString& path, PathKind kind) {
  const auto fail = [&option, &path](const QString& why) {
    return Text(QString("--%1: cannot write '%2': %3").arg(option, path, why));
  };
  const QFileInfo info(path);
  if (info.exists()) {
    if (kind == PathKind::File && !info.isFile()) return fail("not a file");
    if (kind == PathKind::Folder && !info.isDir()) return fail("not a folder");
    if (!info.isWritable()) return fail("permission denied");
    return {};
  }
  const QFileInfo parent = ParentOf(path);
  if (!parent.isDir()) return fail(QString("no folder '%1'").arg(parent.filePath()));
  if (!parent.isWritable()) return fail("permission denied");
  return {};
}

// Keeps the order given and drops repeats: "64, 0,64" yields 64 and 0. An empty part, as in "5,,6"
// or an empty text, is an error, after which the list may hold the levels read before it.
std::string ReadLevels(const QString& option, const QString& text, std::vector<int>* levels) {
  levels->clear();
  for (const QString& part : text.split(',')) {
    bool ok = false;
    const int level = part.trimmed().toInt(&ok);
    if (!ok || level < 0 || level > 128)
      return Text(QString("--%1 takes fade levels from 0 to 128 separated by commas, not '%2'")
                      .arg(option, text));
    if (std::find(levels->begin(), levels->end(), level) == levels->end()) levels->push_back(level);
  }
  return {};
}
