/*
 * Tries out and writes output files, handing back the system's error text or an empty string. The
 * two Problem functions create a temporary file and drop it again, so they can run before there is
 * anything to write. WriteWhole sends streams to WriteStream and puts everything else through
 * QSaveFile, where the target changes only at commit.
 */
#include "OutputFile.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>

std::string ProblemWritingFile(const QString& path) {
  QSaveFile trial(path);
  if (!trial.open(QIODevice::WriteOnly)) return trial.errorString().toStdString();
  // Without a commit, the file at path keeps its content and the temporary one goes when trial is
  // destroyed.
  trial.cancelWriting();
  return {};
}

std::string ProblemWritingInFolder(const QString& folder) {
  // Qt replaces the XXXXXX with a unique name, so no existing file is touched, and removes the
  // file in the destructor.
  QTemporaryFile trial(QDir(folder).filePath(".lumaris-bench-XXXXXX"));
  if (!trial.open()) return trial.errorString().toStdString();
  return {};
}

bool IsStream(const QString& path) {
  struct stat status {};
  // A path that is not there yet counts as an ordinary file to be created.
  if (stat(QFile::encodeName(path).constData(), &status) != 0) return false;
  return S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode);
}

namespace {

std::string WriteStream(const std::string& path, const QByteArray& bytes) {
  QFile out(QString::fromStdString(path));
  // Unbuffered, so that a failure shows in write's result below and not in a later flush that
  // nobody checks.
  if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return out.errorString().toStdString();
  for (qsizetype done = 0; done < bytes.size();) {
    const qint64 written = out.write(bytes.constData() + done, bytes.size() - done);
    // Zero counts as failure too, otherwise the loop would never end.
    if (written <= 0) return out.errorString().toStdString();
    done += written;
  }
  return {};
}

}  // namespace

std::string WriteWhole(const std::string& path, const QByteArray& bytes) {
  if (IsStream(QString::fromStdString(path))) return WriteStream(path, bytes);
  QSaveFile out(QString::fromStdString(path));
  if (!out.open(QIODevice::WriteOnly)) return out.errorString().toStdString();
  // A write may take only part of the bytes (the disk filling up); the next one then says why.
  for (qsizetype done = 0; done < bytes.size();) {
    const qint64 written = out.write(bytes.constData() + done, bytes.size() - done);
    // Returning before commit discards the temporary file.
    if (written <= 0) return out.errorString().toStdString();
    done += written;
  }
  if (!out.commit()) return out.errorString().toStdString();
  return {};
}

QString FrameFileName(const std::string& method, int level, const std::string& tag) {
  QString name = QString::fromStdString(method);
  if (!tag.empty()) name += "-" + QString::fromStdString(tag);
  // Level 32 of method M with tag T gives M-T-032.png; the padding makes names sort by level.
  return name + QString("-%1.png").arg(level, 3, 10, QChar('0'));
}
