// The built tool: a bad command line stops it before any work, with status 2 and nothing measured;
// a good one runs and measures only the methods asked for.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "BenchProcess.h"
#include "EncodeJpeg.h"
#include "TempFolder.h"

namespace {

TEST(LumarisBenchRun, BadArgumentsStopBeforeAnyWork) {
  const TempFolder folder;
  const QString missing = QString::fromStdString(folder.Path() + "missing/");
  const std::vector<std::pair<QStringList, std::string>> cases = {
      {{"--bogus"}, "Unknown option 'bogus'."},
      {{"--version", "--bogus"}, "Unknown option 'bogus'."},
      {{"--depth"}, "Missing value after '--depth'."},
      {{"--frames", "1", "--chart", missing + "c.png"}, "--chart: cannot write"},
      {{"--frames", "1", "--csv", missing + "f.csv"}, "--csv: cannot write"},
      {{"--frames", "1", "--json", missing + "f.json"}, "--json: cannot write"},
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

// A display number no X server listens on.
QString UnansweredDisplay() {
  int number = 4321;
  while (QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(number))) ++number;
  return QString(":%1").arg(number);
}

// A real window needs an X server: without one the tool says so and stops, where Qt would abort.
TEST(LumarisBenchRun, RealWindowWithoutXServerStopsWithAMessage) {
  const std::vector<std::pair<QString, std::string>> cases = {
      {QString(), "--platform x11: no X display is set; set DISPLAY"},
      {UnansweredDisplay(), "--platform x11: cannot open a window on the X display :"},
  };
  for (const auto& [display, message] : cases) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    if (!display.isEmpty()) environment.insert("DISPLAY", display);
    const BenchRun run = RunBench({"--platform", "x11", "--frames", "1"}, environment);
    EXPECT_EQ(run.Status, 2) << display.toStdString() << ": " << run.Err;
    EXPECT_EQ(run.Out, "") << display.toStdString();
    EXPECT_EQ(run.Err.rfind("lumaris-bench: " + message, 0), 0u) << run.Err;
  }
}

// The same for a Wayland compositor: none at the name given, or at Qt's default name.
TEST(LumarisBenchRun, RealWindowWithoutCompositorStopsWithAMessage) {
  // An empty runtime folder of its own, so that no compositor of the machine answers.
  const TempFolder runtime;
  const QString runtimeDir = QString::fromStdString(runtime.Path());
  const std::vector<std::pair<QString, std::string>> cases = {
      {"nowhere", "--platform wayland: no Wayland compositor answers at nowhere"},
      {QString(), "--platform wayland: no Wayland compositor answers at wayland-0"},
  };
  for (const auto& [display, message] : cases) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("XDG_RUNTIME_DIR", runtimeDir);
    if (!display.isEmpty()) environment.insert("WAYLAND_DISPLAY", display);
    const BenchRun run = RunBench({"--platform", "wayland", "--frames", "1"}, environment);
    EXPECT_EQ(run.Status, 2) << display.toStdString() << ": " << run.Err;
    EXPECT_EQ(run.Out, "") << display.toStdString();
    EXPECT_EQ(run.Err.rfind("lumaris-bench: " + message, 0), 0u) << run.Err;
  }
}

// Runs the tool in a mount namespace of its own, after `script` (shell commands, with $DIR the
// folder `dir`) has mounted a small file system there, and then `after`, which still sees it, with
// its output on standard error. Status 99 when the mounts failed; nothing when this system gives
// no such namespace.
std::optional<BenchRun> RunBenchOnMount(const std::string& dir, const QString& script,
                                        const QString& after, const QStringList& arguments) {
  QProcess probe;
  probe.start("unshare", {"-r", "-m", "true"});
  if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit ||
      probe.exitCode() != 0)
    return std::nullopt;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DIR", QString::fromStdString(dir));
  const QString shell =
      "{ " + script + "; } || exit 99\n\"$@\"\nstatus=$?\n" + after + " >&2\nexit $status\n";
  return RunBench(QStringList{"-r", "-m", "sh", "-c", shell, "sh", LUMARIS_BENCH_PATH} + arguments,
                  environment, "unshare");
}

// Every output is tried before any work: a read-only file system is found at once, status 2.
TEST(LumarisBenchRun, ReadOnlyOutputStopsBeforeAnyWork) {
  const TempFolder folder;
  const std::string ro = folder.Path() + "ro";
  QDir().mkpath(QString::fromStdString(ro));
  for (const QStringList& output :
       {QStringList{"--json", QString::fromStdString(ro + "/x.json")},
        QStringList{"--chart", QString::fromStdString(ro + "/c.png")},
        QStringList{"--save-frames", QString::fromStdString(ro + "/frames")},
        QStringList{"--save-frames", QString::fromStdString(ro)}}) {
    const std::optional<BenchRun> run = RunBenchOnMount(
        ro, "mount -t tmpfs -o ro lumaris \"$DIR\"", "true", QStringList{"--frames", "1"} + output);
    if (!run) GTEST_SKIP() << "no mount namespace on this system";
    const std::string where = output.join(' ').toStdString();
    EXPECT_EQ(run->Status, 2) << where << "\n" << run->Err;
    EXPECT_EQ(run->Out, "") << where;
    EXPECT_NE(run->Err.find(output[0].toStdString() + ": cannot write '"), std::string::npos)
        << where << "\n"
        << run->Err;
    EXPECT_NE(run->Err.find("Read-only file system"), std::string::npos) << run->Err;
  }
}

// A full disk at the end of the run: the output is not left half written, a file of its name
// keeps what it held, and the tool says so with status 4 instead of naming it as written.
TEST(LumarisBenchRun, FullDiskLeavesNoPartialFile) {
  const TempFolder folder;
  const std::string full = folder.Path() + "full";
  QDir().mkpath(QString::fromStdString(full));
  const std::optional<BenchRun> run = RunBenchOnMount(
      full, "mount -t tmpfs -o size=16k lumaris \"$DIR\" && printf old > \"$DIR/old.json\"",
      "echo \"left: $(ls -A \"$DIR\" | tr '\\n' ' ')/ $(cat \"$DIR/old.json\")\"",
      {"--method", "DIBits", "--json", QString::fromStdString(full + "/old.json")});
  if (!run) GTEST_SKIP() << "no mount namespace on this system";
  EXPECT_EQ(run->Status, 4) << run->Out << run->Err;
  EXPECT_NE(run->Err.find("lumaris-bench: --json: cannot write '" + full +
                          "/old.json': No space left on device\n"),
            std::string::npos)
      << run->Err;
  EXPECT_NE(run->Err.find("\nleft: old.json / old\n"), std::string::npos) << run->Err;
  EXPECT_EQ(run->Out.find("json: "), std::string::npos) << run->Out;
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

std::vector<std::string> ReadLines(const std::string& file) {
  QFile in(QString::fromStdString(file));
  std::vector<std::string> lines;
  if (!in.open(QIODevice::ReadOnly)) return lines;
  for (const QByteArray& line : in.readAll().split('\n'))
    if (!line.isEmpty()) lines.push_back(line.toStdString());
  return lines;
}

// The JSON holds one object per method with its summary and every frame, in the order run.
TEST(LumarisBenchRun, JsonHoldsEveryFrameAndTheSummary) {
  const TempFolder folder;
  const std::string json = folder.Path() + "run.json";
  const BenchRun run = RunBench({"--frames=3", "--repeat=2", "--method=DIBits", "--method=DDraw",
                                 "--json", QString::fromStdString(json)});
  ASSERT_EQ(run.Status, 0) << run.Err;
  const QJsonObject document = ReadJson(json);
  EXPECT_EQ(document["tool"].toString(), "lumaris-bench");
  EXPECT_EQ(document["display"]["depth"].toInt(), 32);
  EXPECT_EQ(document["frames_per_fade"].toInt(), 3);
  EXPECT_EQ(document["repeat"].toInt(), 2);
  EXPECT_TRUE(document["units"].isObject());
  EXPECT_TRUE(document["complete"].toBool());
  EXPECT_TRUE(document["stopped_by"].isNull());
  const QJsonArray sizes = document["sizes"].toArray();
  ASSERT_EQ(sizes.size(), 1);
  const QJsonObject size = sizes[0].toObject();
  EXPECT_GT(size["pictures"]["width"].toInt(), 0);
  const QJsonArray methods = size["methods"].toArray();
  ASSERT_EQ(methods.size(), 2);
  EXPECT_EQ(methods[0]["method"].toString(), "DIBits");
  EXPECT_EQ(methods[1]["method"].toString(), "DDraw");
  for (const QJsonValue method : methods) {
    const std::string name = method["method"].toString().toStdString();
    EXPECT_TRUE(method["available"].toBool()) << name;
    EXPECT_EQ(method["summary"]["frames"].toInt(), 6) << name;
    for (const char* key : {"min_us", "median_us", "max_us", "mean_us", "stddev_us", "ns_per_px",
                            "mean_fps", "best_fps", "blend_share", "floor_us", "frame_over_floor"})
      EXPECT_GT(method["summary"][key].toDouble(), 0) << name << " " << key;
    EXPECT_LE(method["summary"]["blend_share"].toDouble(), 1) << name;
    EXPECT_TRUE(method["summary"]["other_cpu"].isDouble()) << name;
    EXPECT_TRUE(method["thread_cpu"]["ui_thread_us"].isDouble()) << name;
    EXPECT_TRUE(method["thread_cpu"]["other_threads_us"].isDouble()) << name;
    EXPECT_TRUE(method["thread_cpu"]["other_threads"].isObject()) << name;
    EXPECT_TRUE(method["unmeasured"].isNull()) << name;
    const QJsonArray frames = method["frames"].toArray();
    ASSERT_EQ(frames.size(), 6) << name;
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(frames[i]["repeat"].toInt(), i / 3 + 1) << name << " frame " << i;
      EXPECT_EQ(frames[i]["level"].toInt(), i % 3 + 1) << name << " frame " << i;
      EXPECT_GT(frames[i]["frame_us"].toDouble(), 0) << name << " frame " << i;
      EXPECT_GE(frames[i]["step_us"].toDouble(), frames[i]["frame_us"].toDouble()) << name;
      EXPECT_GE(frames[i]["present_done_us"].toDouble(), frames[i]["frame_us"].toDouble()) << name;
      EXPECT_GT(frames[i]["kernel_us"].toDouble(), 0) << name << " frame " << i;
    }
  }
  // The "DDraw" parts are timed inside its frames, so each frame's parts add up to the frame.
  const QJsonObject breakdown = size["ddraw_breakdown"].toObject();
  EXPECT_EQ(breakdown["frames"].toInt(), 6);
  EXPECT_GT(breakdown["clock_read_ns"].toDouble(), 0);
  EXPECT_GT(breakdown["mean"]["present_us"].toDouble(), 0);
  EXPECT_GT(breakdown["mean"]["blend_us"].toDouble(), 0);
  for (const QJsonValue frame : methods[1]["frames"].toArray()) {
    const QJsonObject parts = frame["parts"].toObject();
    ASSERT_FALSE(parts.isEmpty());
    double sum = 0;
    for (const QString& key : parts.keys()) {
      EXPECT_GE(parts[key].toDouble(), 0) << key.toStdString();
      sum += parts[key].toDouble();
    }
    EXPECT_NEAR(sum, frame["frame_us"].toDouble(), 0.01);
  }
  EXPECT_TRUE(methods[0]["frames"][0]["parts"].isUndefined()) << "only DDraw has parts";
  // Where and when it ran, as Google Benchmark's context block says it.
  const QJsonObject context = document["context"].toObject();
  for (const char* key :
       {"date", "host_name", "executable", "qt_version", "compiler", "build_type", "platform"})
    EXPECT_FALSE(context[key].toString().isEmpty()) << key;
  EXPECT_TRUE(QDateTime::fromString(context["date"].toString(), Qt::ISODate).isValid());
  EXPECT_GT(context["num_cpus"].toInt(), 0);
  EXPECT_EQ(context["load_avg"].toArray().size(), 3);
  EXPECT_EQ(context["platform"].toString(), "offscreen");
  // The processor's clock and governor, or null where the system does not tell them.
  EXPECT_TRUE(context["cpu_mhz"].isDouble() || context["cpu_mhz"].isNull());
  EXPECT_TRUE(context["cpu_governor"].isString() || context["cpu_governor"].isNull());
}

// "-" writes the document to standard output, alone: the report goes to standard error. A check
// that finds nothing says null, not an empty text.
TEST(LumarisBenchRun, DashWritesTheDocumentToStandardOutput) {
  const BenchRun json = RunBench({"--frames=2", "--method=DIBits", "--verify", "--json", "-"});
  ASSERT_EQ(json.Status, 0) << json.Err;
  QJsonParseError error;
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray::fromStdString(json.Out), &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << json.Out;
  const QJsonObject verify = document["sizes"][0]["methods"][0]["verify"].toObject();
  EXPECT_EQ(verify["frames"].toInt(), 2);
  EXPECT_TRUE(verify["first_difference"].isNull()) << json.Out;
  EXPECT_TRUE(verify["unchecked"].isNull()) << json.Out;
  EXPECT_NE(json.Err.find("\nDIBits "), std::string::npos) << json.Err;
  EXPECT_NE(json.Err.find("json: standard output\n"), std::string::npos) << json.Err;
  EXPECT_FALSE(QFileInfo::exists("-"));

  const BenchRun csv = RunBench({"--frames=2", "--method=Pixel", "--csv=-"});
  ASSERT_EQ(csv.Status, 0) << csv.Err;
  EXPECT_EQ(csv.Out.rfind("record,width,height,method,", 0), 0u) << csv.Out;
  EXPECT_NE(csv.Out.find("\nsummary,320,300,Pixel,"), std::string::npos) << csv.Out;

  const BenchRun both = RunBench({"--csv", "-", "--json", "-"});
  EXPECT_EQ(both.Status, 2);
  EXPECT_NE(both.Err.find("only one of --csv and --json can write to standard output"),
            std::string::npos)
      << both.Err;
}

// Standard output that takes nothing (a full disk): the tool says so with status 4.
TEST(LumarisBenchRun, FullStandardOutputIsAFailedWrite) {
  QProcess process;
  process.setStandardOutputFile("/dev/full");
  process.start(LUMARIS_BENCH_PATH, {"--frames=1", "--method=Pixel", "--json", "-"});
  ASSERT_TRUE(process.waitForFinished(300000));
  const std::string err = process.readAllStandardError().toStdString();
  EXPECT_EQ(process.exitCode(), 4) << err;
  EXPECT_NE(
      err.find("lumaris-bench: --json: cannot write standard output: No space left on device"),
      std::string::npos)
      << err;
}

// The CSV is one table: a header, a row per frame, per "DDraw" level of the breakdown, per method.
TEST(LumarisBenchRun, CsvHoldsFrameBreakdownAndSummaryRows) {
  const TempFolder folder;
  const std::string csv = folder.Path() + "run.csv";
  const BenchRun run =
      RunBench({"--frames=2", "--method=Pixel", "--csv", QString::fromStdString(csv)});
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::vector<std::string> lines = ReadLines(csv);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].rfind(
                "record,width,height,method,repeat,frame,level,frame_us,step_us,kernel_us,", 0),
            0u);
  EXPECT_EQ(lines[1].rfind("frame,320,300,Pixel,1,1,1,", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("frame,320,300,Pixel,1,2,2,", 0), 0u) << lines[2];
  EXPECT_EQ(lines[3].rfind("summary,320,300,Pixel,", 0), 0u) << lines[3];
  const auto columns = [](const std::string& line) {
    return std::count(line.begin(), line.end(), ',');
  };
  for (const std::string& line : lines) EXPECT_EQ(columns(line), columns(lines[0])) << line;

  const BenchRun ddraw =
      RunBench({"--frames=1", "--method=DDraw", "--csv", QString::fromStdString(csv)});
  ASSERT_EQ(ddraw.Status, 0) << ddraw.Err;
  const std::vector<std::string> rows = ReadLines(csv);
  // A "DDraw" frame's row carries its parts, timed inside it.
  ASSERT_EQ(rows.size(), 3u);
  const qsizetype blend = QString::fromStdString(rows[0]).split(',').indexOf("blend_us");
  ASSERT_GE(blend, 0) << rows[0];
  EXPECT_FALSE(QString::fromStdString(rows[1]).split(',').value(blend).isEmpty()) << rows[1];
}

// The exact kernels are timed beside the table kernels of every method and their ratio printed.
TEST(LumarisBenchRun, ReferencePrintsBothKernelsAndTheirRatio) {
  for (const char* depth : {"32", "16"}) {
    const BenchRun run = RunBench({"--frames=2", "--reference", "--depth", depth});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const QString out = QString::fromStdString(run.Out);
    for (const char* method : {"Pixel", "DIBits", "DDraw"}) {
      const QRegularExpression row(QString("\\n%1 +[0-9.]+ +[0-9.]+ +[0-9.]+x\\n").arg(method));
      EXPECT_TRUE(row.match(out).hasMatch()) << depth << "-bit, " << method << ":\n" << run.Out;
    }
  }
}

// A PNG per method and level, of the picture's size; at 32 bits every method blends bytes, so all
// three agree on every pixel at each level.
TEST(LumarisBenchRun, SavesAFramePerMethodAndLevel) {
  const TempFolder folder;
  const QString frames = QString::fromStdString(folder.Path() + "frames");
  const BenchRun run = RunBench({"--frames=1", "--save-frames", frames, "--levels", "0,77,128"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  std::vector<QImage> level0;
  for (const char* method : {"Pixel", "DIBits", "DDraw"}) {
    std::vector<QImage> images;
    for (const char* level : {"000", "077", "128"}) {
      const QString file = frames + "/" + method + "-" + level + ".png";
      const QImage image(file);
      ASSERT_FALSE(image.isNull()) << file.toStdString() << "\n" << run.Out;
      EXPECT_EQ(image.size(), QSize(320, 300)) << file.toStdString();
      images.push_back(image.convertToFormat(QImage::Format_RGB32));
    }
    EXPECT_NE(images[0], images[2]) << method;
    if (level0.empty()) {
      level0 = images;
    } else {
      for (int i = 0; i < 3; ++i) EXPECT_EQ(images[i], level0[i]) << method << ", frame " << i;
    }
  }
}

// A colourful picture of its own size, so that every channel takes many values.
std::vector<std::uint8_t> PatternJpeg(int width, int height) {
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      rgb.push_back(static_cast<std::uint8_t>(x * 255 / width));
      rgb.push_back(static_cast<std::uint8_t>(y * 255 / height));
      rgb.push_back(static_cast<std::uint8_t>((x * 7 + y * 13) % 256));
    }
  }
  return jpeg::EncodeJpeg(rgb, width, height, 90);
}

// A picture the program cannot use stops the run before any work with status 2, and the message
// names the file as the user gave it: never the copy the tool makes of it.
TEST(LumarisBenchRun, UnusablePictureIsNamedAsGiven) {
  const TempFolder folder;
  const std::vector<std::uint8_t> good = PatternJpeg(40, 30);
  const std::string jpg = folder.Write("good.jpg", good);
  QImage(40, 30, QImage::Format_RGB32).save(QString::fromStdString(folder.Path() + "pic.png"));
  const std::vector<std::uint8_t> grey(40 * 30 * 3, 128);
  struct Case {
    std::string File;
    std::vector<QString> Extra;
    std::string Message;
  };
  const std::vector<Case> cases = {
      {folder.Write("text.jpg", std::string("hello\n")),
       {},
       "is not a picture the program can load: \"JPEG error #52.\""},
      {folder.Write("empty.jpg", std::string()),
       {},
       "is not a picture the program can load: \"JPEG error #41.\""},
      {folder.Path() + "pic.png", {}, "is not a picture the program can load: \"JPEG error #52.\""},
      {folder.Path() + "pic.png", {"--size", "20x10"}, "is not a picture the program can load"},
      {folder.Write("cut.jpg", std::vector<std::uint8_t>(good.begin(), good.begin() + 100)),
       {},
       "is not a picture the program can load"},
      {folder.Write("grey.jpg", jpeg::EncodeJpeg(grey, 40, 30, 90, false, true)),
       {"--verify"},
       "is greyscale, and --verify checks colour pictures only"},
      {folder.Path() + "grey.jpg", {"--verify", "--size", "20x10"}, "is greyscale"},
  };
  for (const Case& c : cases) {
    QStringList arguments{"--frames", "1",
                          "--pic1",   QString::fromStdString(c.File),
                          "--pic2",   QString::fromStdString(jpg)};
    for (const QString& extra : c.Extra) arguments << extra;
    const BenchRun run = RunBench(arguments);
    const std::string where = arguments.join(' ').toStdString();
    EXPECT_EQ(run.Status, 2) << where << "\n" << run.Out << run.Err;
    EXPECT_EQ(run.Out, "") << where;
    const std::string named = "lumaris-bench: --pic1 '" + c.File + "' " + c.Message;
    EXPECT_EQ(run.Err.rfind(named, 0), 0u) << where << "\n" << run.Err;
    EXPECT_EQ(run.Err.find("lumaris-bench-"), std::string::npos) << where << "\n" << run.Err;
  }
}

struct VerifyCase {
  int Depth;
  int Width1, Height1, Width2, Height2;  // 0: the program's own pictures
};

class VerifyRun : public testing::TestWithParam<VerifyCase> {};

// Every method's every frame of a whole fade matches the rule, on the program's pictures and on
// two pictures of different sizes, whose uncovered parts the frames treat in their own ways.
TEST_P(VerifyRun, FindsNoDifferingPixel) {
  const VerifyCase c = GetParam();
  const TempFolder folder;
  QStringList arguments{"--verify", "--depth", QString::number(c.Depth)};
  if (c.Width1 > 0) {
    const std::string pic1 = folder.Write("a.jpg", PatternJpeg(c.Width1, c.Height1));
    const std::string pic2 = folder.Write("b.jpg", PatternJpeg(c.Width2, c.Height2));
    arguments << "--pic1" << QString::fromStdString(pic1) << "--pic2"
              << QString::fromStdString(pic2);
  }
  const BenchRun run = RunBench(arguments);
  EXPECT_EQ(run.Status, 0) << run.Out << run.Err;
  const QString out = QString::fromStdString(run.Out);
  for (const char* method : {"Pixel", "DIBits", "DDraw"}) {
    const QRegularExpression row(QString("\\n%1 +128 +0 +0\\n").arg(method));
    EXPECT_TRUE(row.match(out).hasMatch()) << method << " not verified clean:\n" << run.Out;
  }
  EXPECT_NE(run.Out.find("verify: every pixel as the blend rule gives it"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Depths, VerifyRun,
                         testing::Values(VerifyCase{32, 0, 0, 0, 0}, VerifyCase{24, 0, 0, 0, 0},
                                         VerifyCase{16, 0, 0, 0, 0}, VerifyCase{15, 0, 0, 0, 0},
                                         VerifyCase{32, 61, 47, 45, 59},
                                         VerifyCase{24, 61, 47, 45, 59},
                                         VerifyCase{16, 61, 47, 45, 59},
                                         VerifyCase{15, 45, 59, 61, 47}),
                         [](const testing::TestParamInfo<VerifyCase>& info) {
                           const VerifyCase& c = info.param;
                           std::string name = "Depth" + std::to_string(c.Depth) + "_";
                           if (c.Width1 == 0) return name + "ProgramPictures";
                           return name + std::to_string(c.Width1) + "x" +
                                  std::to_string(c.Height1) + "_" + std::to_string(c.Width2) + "x" +
                                  std::to_string(c.Height2);
                         });

}  // namespace

namespace {

// Each size runs on pictures scaled to it, and the figures of all sizes come side by side, with
// the cost per pixel, the other threads' CPU time and the chart of cost against size.
TEST(LumarisBenchRun, MeasuresEverySizeAskedFor) {
  const TempFolder folder;
  const std::string chart = folder.Path() + "sizes.png";
  const BenchRun run =
      RunBench({"--frames=2", "--method", "DIBits", "--method", "DDraw", "--size", "64x48",
                "--size=40x30", "--chart", QString::fromStdString(chart)});
  ASSERT_EQ(run.Status, 0) << run.Err;
  const auto first = run.Out.find("Lumaris frame benchmark: 64x48 pictures");
  const auto second = run.Out.find("Lumaris frame benchmark: 40x30 pictures");
  EXPECT_NE(first, std::string::npos) << run.Out;
  EXPECT_NE(second, std::string::npos) << run.Out;
  EXPECT_LT(first, second) << "sizes run in the order given:\n" << run.Out;
  EXPECT_NE(run.Out.find("ns_per_px"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("other_cpu"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("CPU time during the fades: user-interface thread "), std::string::npos)
      << run.Out;
  EXPECT_NE(run.Out.find("\n64x48      | "), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("\n40x30      | "), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("chart: " + chart), std::string::npos) << run.Out;
  EXPECT_TRUE(QFileInfo(QString::fromStdString(chart)).size() > 0) << run.Out;
}

}  // namespace
