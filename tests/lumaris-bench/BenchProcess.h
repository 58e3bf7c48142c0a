#pragma once
// The built tool run as a process, its status and both outputs kept.
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <string>

struct BenchRun {
  int Status = -1;  // -1 when it did not end by itself in time or died by a signal
  std::string Out;
  std::string Err;
};

inline BenchRun RunBench(
    const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
    const QString& program = LUMARIS_BENCH_PATH) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  BenchRun run;
  if (!process.waitForFinished(300000)) return run;
  run.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.Out = process.readAllStandardOutput().toStdString();
  run.Err = process.readAllStandardError().toStdString();
  return run;
}

inline QJsonObject ReadJson(const std::string& file) {
  QFile in(QString::fromStdString(file));
  if (!in.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(in.readAll()).object();
}
