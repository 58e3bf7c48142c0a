#include "DocumentOutput.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "BenchOptions.h"
#include "OutputFile.h"

namespace {

// Standard output as the tool found it, when --csv or --json writes there; -1 otherwise. Closed
// when the process ends its static objects.
struct SavedOutput {
  int Fd = -1;
  SavedOutput() = default;
  SavedOutput(const SavedOutput&) = delete;
  SavedOutput& operator=(const SavedOutput&) = delete;
  ~SavedOutput() {
    if (Fd >= 0) close(Fd);
  }
} DocumentOutput;

// Writes all of `bytes` to standard output as the tool found it; the system's reason on failure.
std::string WriteToDocumentOutput(const QByteArray& bytes) {
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t written = write(DocumentOutput.Fd, bytes.constData() + done,
                                  static_cast<std::size_t>(bytes.size() - done));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return std::strerror(errno);
    done += written;
  }
  return {};
}

}  // namespace

void KeepStandardOutputForTheDocument(const BenchOptions& options) {
  if (options.Csv != StandardOutputName && options.Json != StandardOutputName) return;
  std::fflush(stdout);
  DocumentOutput.Fd = dup(STDOUT_FILENO);
  dup2(STDERR_FILENO, STDOUT_FILENO);
  // Line by line, as standard error: the report and the tool's messages stay in their order.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
}

std::string WriteDocument(const std::string& file, const QByteArray& bytes) {
  return file == StandardOutputName ? WriteToDocumentOutput(bytes) : WriteWhole(file, bytes);
}
