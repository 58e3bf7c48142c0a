/*
 * Steps the form through each method and level and saves the method's result as a PNG. A picture
 * that fails is reported and the loop goes on, while the return value remembers the failure.
 */
#include "SavedFrames.h"

#include <QDir>
#include <QImage>
#include <cstdio>
#include <exception>

#include "FadeRun.h"
#include "LumarisU.h"
#include "MethodResult.h"
#include "OutputFile.h"
#include "PngOutput.h"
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

std::string SaveResult(const std::optional<ResultImage>& result, const QString& file) {
  if (!result) return "the method's result could not be read";
  // The view borrows the result's bytes, which must outlive it. The row length is passed because
  // Qt would otherwise assume rows aligned to 32 bits.
  const QImage view(result->Bytes.data(), result->Width, result->Height,
                    static_cast<qsizetype>(result->RowBytes()), QtFormatOf(result->Layout));
  return WritePng(file.toStdString(), view);
}

}  // namespace

bool SaveFrames(TForm1& form, const std::vector<std::string>& methods,
                const std::vector<int>& levels, const std::string& folder, const std::string& tag) {
  const QDir dir(QString::fromStdString(folder));
  if (!QDir().mkpath(dir.path())) return false;
  bool saved = true;
  for (const std::string& method : methods) {
    // A method that can't be selected is passed over without making the return value false.
    if (!SelectMethod(form, method)) continue;
    for (const int level : levels) {
      try {
        form.ScrollBar1->SetPosition(level);
      } catch (const std::exception& error) {
        // An error while drawing is only printed; the result is still read and saved afterwards.
        std::printf("%s at level %d: \"%s\"\n", method.c_str(), level, error.what());
      }
      Application->ProcessMessages();
      const QString file = dir.filePath(FrameFileName(method, level, tag));
      const std::string problem = SaveResult(ReadMethodResult(form, method), file);
      saved = saved && problem.empty();
      if (problem.empty()) {
        std::printf("frame: %s\n", file.toStdString().c_str());
      } else {
        std::fprintf(stderr, "lumaris-bench: --save-frames: cannot write '%s': %s\n",
                     file.toStdString().c_str(), problem.c_str());
      }
    }
  }
  return saved;
}
