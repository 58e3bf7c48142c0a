// The built tool: a bad command line stops it before any work, with status 2 and nothing measured;
// a good one runs and measures only the methods asked for.
#include <gtest/gtest.h>

#include <QProcess>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace {

struct BenchRun {
  int Status = -1;
  std::string Out;
  std::string Err;
};

BenchRun RunBench(const QStringList& arguments) {
  QProcess process;
  process.start(LUMARIS_BENCH_PATH, arguments);
  BenchRun run;
  if (!process.waitForFinished(300000)) return run;
  run.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.Out = process.readAllStandardOutput().toStdString();
  run.Err = process.readAllStandardError().toStdString();
  return run;
}

TEST(LumarisBenchRun, BadArgumentsStopBeforeAnyWork) {
  const TempFolder folder;
  const QString missing = QString::fromStdString(folder.Path() + "/missing/");
  const std::vector<std::pair<QStringList, std::string>> cases = {
      {{"--bogus"}, "Unknown option 'bogus'."},
      {{"--version", "--bogus"}, "Unknown option 'bogus'."},
      {{"--depth"}, "Missing value after '--depth'."},
      {{"--frames", "1", "--chart", missing + "c.png"}, "--chart: cannot write"},
      {{"--frames", "1", "--pic1", missing + "a.jpg", "--pic2", missing + "b.jpg"},
       "--pic1: cannot read"},
  };
  for (const auto& [arguments, message] : cases) {
    const BenchRun run = RunBench(arguments);
    const std::string where = arguments.join(' ').toStdString();
    EXPECT_EQ(run.Status, 2) << where;
    EXPECT_EQ(run.Out, "") << where;
    EXPECT_NE(run.Err.find(message), std::string::npos) << where << ": " << run.Err;
  }
}

TEST(LumarisBenchRun, HelpAndVersionGoToStandardOutput) {
  const BenchRun help = RunBench({"--help"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_EQ(help.Out.rfind("Usage: lumaris-bench [options]\n", 0), 0u) << help.Out;
  EXPECT_EQ(help.Err, "");
  const BenchRun version = RunBench({"--version"});
  EXPECT_EQ(version.Status, 0);
  EXPECT_EQ(version.Out.rfind("lumaris-bench ", 0), 0u) << version.Out;
  EXPECT_NE(version.Out.find("\nbuild: "), std::string::npos) << version.Out;
}

TEST(LumarisBenchRun, MeasuresOnlyTheMethodsAskedFor) {
  const BenchRun run = RunBench({"--frames=2", "--method", "DDraw", "--method=Pixel"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  const auto pixel = run.Out.find("\nPixel ");
  const auto ddraw = run.Out.find("\nDDraw ");
  EXPECT_NE(pixel, std::string::npos) << run.Out;
  EXPECT_NE(ddraw, std::string::npos) << run.Out;
  EXPECT_LT(ddraw, pixel) << "methods run in the order given:\n" << run.Out;
  EXPECT_EQ(run.Out.find("\nDIBits "), std::string::npos) << run.Out;
}

}  // namespace
