/*
 * Saves the result of chosen methods at chosen levels as PNG files. For each pair SaveFrames moves
 * the scroll bar, lets the application handle its pending messages, reads the method's result, and
 * writes it through a QImage laid over the same bytes. A failure is printed and remembered in the
 * return value, but the remaining frames are still tried.
 */
#include "SavedFrames.h"

#include <QDir>
#include <QImage>
#include <cstdio>
#include <exception>

#include "FadeRun.h"
#include "LumarisU.h"
#include "MethodResult.h"
#include "TApplication.h"

namespace {

QImage::Format QtFormatOf(ResultLayout layout) {
  switch (layout) {
    case ResultLayout::Bgr24:
      return QImage::Format_BGR888;
    case ResultLayout::Bgrx32:
      return QImage::Format_RGB32;
    case ResultLayout::Rgb565:
      return QImage::Format_RGB16;
    default:
      return QImage::Format_RGB555;
  }
}

bool SaveResult(const ResultImage& result, const QString& file) {
  // The QImage borrows the bytes without copying, so `result` must stay alive until the save is
  // done. The row length is passed because Qt would otherwise assume rows padded to four bytes.
  const QImage view(result.Bytes.data(), result.Width, result.Height,
                    static_cast<qsizetype>(result.RowBytes()), QtFormatOf(result.Layout));
  return view.save(file, "PNG");
}

QString FileName(const std::string& method, int level, const std::string& tag) {
  QString name = QString::fromStdString(method);
  if (!tag.empty()) name += "-" + QString::fromStdString(tag);
  // Levels are padded to three digits so that names sort in level order: "DDraw", level 5 and tag
  // "new" give "DDraw-new-005.png".
  return name + QString("-%1.png").arg(level, 3, 10, QChar('0'));
}

}  // namespace

bool SaveFrames(TForm1& form, const std::vector<std::string>& methods,
                const std::vector<int>& levels, const std::string& folder, const std::string& tag) {
  const QDir dir(QString::fromStdString(folder));
  if (!QDir().mkpath(dir.path())) return false;
  bool saved = true;
  for (const std::string& method : methods) {
    // A method that can't be selected is skipped and doesn't turn the return value false.
    if (!SelectMethod(form, method)) continue;
    for (const int level : levels) {
      try {
        form.ScrollBar1->SetPosition(level);
      } catch (const std::exception& error) {
        std::printf("%s at level %d: \"%s\"\n", method.c_str(), level, error.what());
      }
      Application->ProcessMessages();
      const std::optional<ResultImage> result = ReadMethodResult(form, method);
      const QString file = dir.filePath(FileName(method, level, tag));
      const bool ok = result && SaveResult(*result, file);
      saved = saved && ok;
      std::printf("%s: %s\n", ok ? "frame" : "cannot save frame", file.toStdString().c_str());
    }
  }
  return saved;
}
