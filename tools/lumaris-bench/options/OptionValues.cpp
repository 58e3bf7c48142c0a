#include "OptionValues.h"

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "OutputFile.h"

namespace {

std::string Text(const QString& text) {
  return text.toStdString();
}

// The folder a new file or folder would be made in.
QFileInfo ParentOf(const QString& path) {
  return QFileInfo(QFileInfo(path).absolutePath());
}

}  // namespace

bool IsDecimal(const QString& text) {
  // At least one digit is needed, so an empty text fails.
  static const QRegularExpression digits("^[0-9]+$");
  return digits.match(text).hasMatch();
}

std::optional<int> ParseDecimal(const QString& text) {
  bool ok = false;
  const int value = text.toInt(&ok);
  // Both tests are needed: toInt alone would take "+5", and the digits alone would pass
  // 3000000000, which doesn't fit an int.
  if (!IsDecimal(text) || !ok) return std::nullopt;
  return value;
}

std::string ReadCount(const QString& option, const QString& text, int minimum, int maximum,
                      int* value) {
  // Qt's conversion takes blanks around the digits and a sign; the tool takes plain digits, and a
  // minus sign only to say that the value is below the range.
  const QString digits = text.startsWith('-') ? text.mid(1) : text;
  bool ok = IsDecimal(digits);
  // Read in 64 bits, so 3000000000 is reported as out of range, not as no number. "-5" passes as
  // digits and then falls below the minimum, while "+5" is refused as no whole number. On an error
  // *value is left alone.
  const qlonglong parsed = ok ? text.toLongLong(&ok) : 0;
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
  if (!info.exists())
    return Text(QString("--%1: cannot read '%2': no such file").arg(option, file));
  if (!info.isFile()) return Text(QString("--%1: cannot read '%2': not a file").arg(option, file));
  if (!info.isReadable())
    return Text(QString("--%1: cannot read '%2': permission denied").arg(option, file));
  return {};
}

std::string CheckWritable(const QString& option, const QString& path, PathKind kind) {
  const auto fail = [&option, &path](const QString& why) {
    return Text(QString("--%1: cannot write '%2': %3").arg(option, path, why));
  };
  const QFileInfo info(path);
  if (kind == PathKind::File && IsStream(path)) {
    // A device or a pipe (/dev/stdout, a shell's >(...)): written directly, as it is; opening it
    // to try would take a pipe's reader or block on a fifo without one.
    return access(QFile::encodeName(path).constData(), W_OK) == 0 ? std::string()
                                                                  : fail(std::strerror(errno));
  }
  if (info.exists()) {
    if (kind == PathKind::File && !info.isFile()) return fail("not a file");
    if (kind == PathKind::Folder && !info.isDir()) return fail("not a folder");
  } else if (!ParentOf(path).isDir()) {
    return fail(QString("no folder '%1'").arg(ParentOf(path).filePath()));
  }
  // Tried for real, which also finds what permission bits don't show: a read-only file system.
  std::string problem;
  if (kind == PathKind::File) {
    problem = ProblemWritingFile(path);
  } else {
    problem = ProblemWritingInFolder(info.exists() ? path : ParentOf(path).filePath());
  }
  return problem.empty() ? problem : fail(QString::fromStdString(problem));
}

std::string ReadLevels(const QString& option, const QString& text, std::vector<int>* levels) {
  levels->clear();
  for (const QString& part : text.split(',')) {
    const std::optional<int> parsed = ParseDecimal(part);
    // -1 stands for a part that is no number and fails the range check with the rest, so "0,,64"
    // is refused. "64,0,64" gives 64 and 0.
    const int level = parsed.value_or(-1);
    if (level < 0 || level > 128)
      return Text(QString("--%1 takes fade levels from 0 to 128 separated by commas, not '%2'")
                      .arg(option, text));
    if (std::find(levels->begin(), levels->end(), level) == levels->end()) levels->push_back(level);
  }
  return {};
}
