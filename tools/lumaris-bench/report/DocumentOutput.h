#pragma once
// --csv - and --json -: the document on standard output, alone.
#include <QByteArray>
#include <string>

struct BenchOptions;

// With a document on standard output, everything else the tool prints goes to standard error from
// here on, so that a script reads the document alone. Call before anything is printed.
void KeepStandardOutputForTheDocument(const BenchOptions& options);

// Writes the document to `file`, whole or not at all (OutputFile.h), or with "-" to standard
// output as the tool found it. Returns the system's reason when it fails, empty when written.
std::string WriteDocument(const std::string& file, const QByteArray& bytes);
