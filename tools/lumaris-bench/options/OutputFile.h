#pragma once
// The tool's output files: tried for real before any work, and written whole or not at all.
#include <QByteArray>
#include <QString>
#include <string>

// Why no file can be written at `path`, as the system says it; empty when one can. The temporary
// file that a write makes beside `path` is made and removed again, so a folder that refuses new
// files or a file that refuses writing is found before the run, not after it.
std::string ProblemWritingFile(const QString& path);
// The same for a new file in the folder `folder`.
std::string ProblemWritingInFolder(const QString& folder);

// True when `path` is there and is a character device, a fifo or a socket (followed through
// links): what a temporary file and a rename cannot stand for.
bool IsStream(const QString& path);

// Writes `bytes` to `path` through a temporary file beside it, renamed over `path` once it is
// whole: a failed write (a full disk) leaves no partial file, and a file of that name as it was.
// A stream (IsStream) is written directly. Returns the system's reason when it fails, empty when
// written.
std::string WriteWhole(const std::string& path, const QByteArray& bytes);

// The name of a --save-frames file: METHOD[-TAG]-LEVEL.png, the level in three digits.
QString FrameFileName(const std::string& method, int level, const std::string& tag);
