// The built tool keeps every result: several sizes in one document, a run stopped by a signal
// written as far as it went, outputs that are pipes or devices written directly, a lost display
// told by a status of its own; and it shows its progress on a terminal only.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QFileInfo>
#include <QJsonArray>
#include <QStandardPaths>
#include <QThread>
#include <atomic>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "BenchProcess.h"
#include "TempFolder.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (const QByteArray& line : QByteArray::fromStdString(text).split('\n'))
    if (!line.isEmpty()) lines.push_back(line.toStdString());
  return lines;
}

// Two sizes: one JSON document holding both, and one CSV table whose rows name their size.
TEST(LumarisBenchStop, EverySizeInOneDocument) {
  const TempFolder folder;
  const std::string csv = folder.Path() + "sizes.csv";
  const BenchRun run =
      RunBench({"--frames=2", "--method=DIBits", "--method=DDraw", "--size", "64x48", "--size",
                "40x30", "--json", "-", "--csv", QString::fromStdString(csv)});
  ASSERT_EQ(run.Status, 0) << run.Err;
  QJsonParseError error;
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray::fromStdString(run.Out), &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  const QJsonArray sizes = document["sizes"].toArray();
  ASSERT_EQ(sizes.size(), 2);
  const int widths[] = {64, 40};
  const int heights[] = {48, 30};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(sizes[i]["pictures"]["width"].toInt(), widths[i]);
    EXPECT_EQ(sizes[i]["pictures"]["height"].toInt(), heights[i]);
    ASSERT_EQ(sizes[i]["methods"].toArray().size(), 2);
    EXPECT_EQ(sizes[i]["methods"][1]["summary"]["frames"].toInt(), 2);
  }
  QFile in(QString::fromStdString(csv));
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const std::vector<std::string> rows = Lines(in.readAll().toStdString());
  ASSERT_EQ(rows.size(), 1u + 2 * (2 * 2 + 2)) << "one header, per size 4 frames and 2 summaries";
  EXPECT_EQ(rows[0].rfind("record,width,height,method,", 0), 0u);
  int first = 0, second = 0, headers = 0;
  for (const std::string& row : rows) {
    headers += row.rfind("record,", 0) == 0;
    first += row.find(",64,48,") != std::string::npos;
    second += row.find(",40,30,") != std::string::npos;
  }
  EXPECT_EQ(headers, 1);
  EXPECT_EQ(first, 6);
  EXPECT_EQ(second, 6);
}

// Starts a long run and gives it time to measure some frames (its report, to a pipe, is not
// flushed before the end).
void StartLongRun(QProcess& process, const QStringList& outputs) {
  process.start(
      LUMARIS_BENCH_PATH,
      QStringList{"--method", "Pixel", "--frames", "100000", "--size", "160x150"} + outputs);
  ASSERT_TRUE(process.waitForStarted());
  QThread::msleep(2000);
}

// SIGINT and SIGTERM end the frame under way, then write what was measured, marked incomplete,
// and the tool exits with 128 and the signal's number.
TEST(LumarisBenchStop, ASignalWritesWhatWasMeasured) {
  const TempFolder folder;
  const std::string json = folder.Path() + "stopped.json";
  const std::string csv = folder.Path() + "stopped.csv";
  for (const int signal : {SIGINT, SIGTERM}) {
    QProcess process;
    StartLongRun(process,
                 {"--json", QString::fromStdString(json), "--csv", QString::fromStdString(csv)});
    kill(static_cast<pid_t>(process.processId()), signal);
    ASSERT_TRUE(process.waitForFinished(60000));
    const std::string out = process.readAllStandardOutput().toStdString();
    const std::string err = process.readAllStandardError().toStdString();
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit) << err;
    EXPECT_EQ(process.exitCode(), 128 + signal) << err;
    const char* name = signal == SIGINT ? "SIGINT" : "SIGTERM";
    EXPECT_NE(out.find(std::string("stopped by ") + name), std::string::npos) << out;
    const QJsonObject document = ReadJson(json);
    EXPECT_FALSE(document["complete"].toBool(true)) << name;
    EXPECT_EQ(document["stopped_by"].toString().toStdString(), name);
    const QJsonObject pixel = document["sizes"][0]["methods"][0].toObject();
    const int frames = pixel["summary"]["frames"].toInt();
    EXPECT_GT(frames, 0) << name;
    EXPECT_LT(frames, 100000) << name;
    EXPECT_EQ(pixel["frames"].toArray().size(), frames) << name;
    QFile in(QString::fromStdString(csv));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const std::vector<std::string> rows = Lines(in.readAll().toStdString());
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().rfind("summary,160,150,Pixel,", 0), 0u) << rows.back();
    EXPECT_NE(rows.back().find(",false"), std::string::npos) << rows.back();
    EXPECT_EQ(err.find("\033[K"), std::string::npos) << "no progress line off a terminal";
  }
}

// A device or a pipe as the output is written directly, not refused as "not a file".
TEST(LumarisBenchStop, OutputsThatAreNoFilesAreWrittenDirectly) {
  const BenchRun device = RunBench({"--frames=1", "--method=DIBits", "--json", "/dev/stdout"});
  ASSERT_EQ(device.Status, 0) << device.Err;
  const auto start = device.Out.find("{\n");
  ASSERT_NE(start, std::string::npos) << device.Out;
  EXPECT_NE(device.Out.find("\"tool\": \"lumaris-bench\"", start), std::string::npos);

  const TempFolder folder;
  const std::string fifo = folder.Path() + "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The reader is there before the tool opens the pipe, as a shell's >(...) is.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const BenchRun pipe =
      RunBench({"--frames=1", "--method=DIBits", "--csv", QString::fromStdString(fifo)});
  std::string csv;
  char buffer[4096];
  for (ssize_t got; (got = read(reader, buffer, sizeof buffer)) > 0;) csv.append(buffer, got);
  close(reader);
  ASSERT_EQ(pipe.Status, 0) << pipe.Err;
  EXPECT_EQ(csv.rfind("record,width,height,method,", 0), 0u) << csv;
  EXPECT_NE(csv.find("\nsummary,320,300,DIBits,"), std::string::npos) << csv;
  EXPECT_TRUE(QFileInfo(QString::fromStdString(fifo)).exists()) << "the pipe stays a pipe";
}

// The untimed fades come first; the timed ones are the frames asked for.
TEST(LumarisBenchStop, WarmupFadesAreNotTimed) {
  const TempFolder folder;
  const std::string json = folder.Path() + "warm.json";
  const BenchRun run = RunBench(
      {"--frames=3", "--warmup=2", "--method=ddraw", "--json", QString::fromStdString(json)});
  ASSERT_EQ(run.Status, 0) << run.Err;
  const QJsonObject document = ReadJson(json);
  EXPECT_EQ(document["warmup"].toInt(), 2);
  const QJsonObject ddraw = document["sizes"][0]["methods"][0].toObject();
  EXPECT_EQ(ddraw["method"].toString(), "DDraw");
  EXPECT_EQ(ddraw["frames"].toArray().size(), 3);
  EXPECT_NE(run.Out.find("3 frames per fade, 1 fade(s) per method after 2 untimed"),
            std::string::npos)
      << run.Out;
}

// Runs the tool with standard error on a terminal; what the terminal showed.
std::string RunOnTerminal(const std::vector<std::string>& arguments, int* status) {
  std::vector<char*> argv{const_cast<char*>(LUMARIS_BENCH_PATH)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int terminal = -1;
  const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (child == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  std::string shown;
  char buffer[4096];
  for (ssize_t got; (got = read(terminal, buffer, sizeof buffer)) > 0;) shown.append(buffer, got);
  close(terminal);
  waitpid(child, status, 0);
  return shown;
}

// On a terminal a run of more than a second shows one line, replaced in place and cleared at the
// end; --quiet shows none.
TEST(LumarisBenchStop, ProgressOnATerminal) {
  const std::vector<std::string> run = {"--method", "Pixel",  "--frames",
                                        "2000",     "--size", "160x150"};
  int status = -1;
  const std::string shown = RunOnTerminal(run, &status);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
  EXPECT_NE(shown.find("\r\033[KPixel 160x150: frame "), std::string::npos) << shown;
  EXPECT_NE(shown.find(" of 2000, about "), std::string::npos) << shown;
  EXPECT_NE(shown.rfind("\r\033[K"), shown.rfind("\r\033[KPixel")) << "cleared at the end";

  std::vector<std::string> quiet = run;
  quiet.push_back("--quiet");
  const std::string silent = RunOnTerminal(quiet, &status);
  EXPECT_EQ(silent.find("\033[K"), std::string::npos) << silent;
}

// An X server of the test's own on a display number no other server holds.
class OwnXvfb {
 public:
  OwnXvfb() {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty()) return;
    int number = 2700 + static_cast<int>(getpid() % 500);
    while (QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(number)) ||
           QFileInfo::exists(QString("/tmp/.X%1-lock").arg(number)))
      ++number;
    Name = QString(":%1").arg(number);
    Server.start(xvfb, {Name, "-screen", "0", "640x480x24", "-nolisten", "tcp"});
    for (int tries = 0; tries < 100; ++tries) {
      if (QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(number))) return;
      QThread::msleep(50);
    }
    Name.clear();
  }
  ~OwnXvfb() {
    Server.kill();
    Server.waitForFinished();
  }
  QString Name;  // empty when none started
  QProcess Server;
};

// The X server going away mid-run ends the tool with status 5, not the 1 of a differing pixel,
// with Qt's message on standard error, and writes what was measured.
TEST(LumarisBenchStop, ALostDisplayHasAStatusOfItsOwn) {
  OwnXvfb xvfb;
  if (xvfb.Name.isEmpty()) GTEST_SKIP() << "no Xvfb";
  const TempFolder folder;
  const std::string json = folder.Path() + "lost.json";
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", xvfb.Name);
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(LUMARIS_BENCH_PATH, {"--platform", "x11", "--method", "DIBits", "--method", "Pixel",
                                     "--frames", "100000", "--json", QString::fromStdString(json)});
  ASSERT_TRUE(process.waitForStarted());
  QThread::msleep(1500);
  xvfb.Server.kill();
  ASSERT_TRUE(process.waitForFinished(60000));
  const std::string err = process.readAllStandardError().toStdString();
  ASSERT_EQ(process.exitStatus(), QProcess::NormalExit) << err;
  EXPECT_EQ(process.exitCode(), 5) << err;
  EXPECT_NE(err.find("lumaris-bench: the display was lost: The X11 connection broke"),
            std::string::npos)
      << err;
  // What was measured until then is written, the method under way with its frames so far.
  const QJsonObject document = ReadJson(json);
  EXPECT_FALSE(document["complete"].toBool(true));
  EXPECT_EQ(document["stopped_by"].toString(), "display lost");
  const QJsonObject dibits = document["sizes"][0]["methods"][0].toObject();
  EXPECT_EQ(dibits["method"].toString(), "DIBits");
  EXPECT_GT(dibits["frames"].toArray().size(), 0);
}

// A headless Weston of the test's own, on a socket in a runtime folder of its own.
class OwnWeston {
 public:
  OwnWeston() {
    const QString weston = QStandardPaths::findExecutable("weston");
    if (weston.isEmpty()) return;
    chmod(Runtime.Path().c_str(), 0700);
    Environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(Runtime.Path()));
    Environment.insert("WAYLAND_DISPLAY", "bench");
    Environment.remove("DISPLAY");
    Server.setProcessEnvironment(Environment);
    Server.start(weston, {"--backend=headless-backend.so", "--use-pixman", "--socket=bench",
                          "--width=1024", "--height=768", "--idle-time=0"});
    for (int tries = 0; tries < 200; ++tries) {
      if (QFileInfo::exists(QString::fromStdString(Runtime.Path() + "bench"))) {
        Started = true;
        return;
      }
      QThread::msleep(50);
    }
  }
  ~OwnWeston() {
    Server.kill();
    Server.waitForFinished();
  }
  bool Started = false;
  TempFolder Runtime;
  QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
  QProcess Server;
};

// On Wayland the window's pixels go through shared memory only: Qt must not load the EGL stack
// (Mesa and its compiler, some 55 MB resident) to ask whether it could draw a title bar.
TEST(LumarisBenchStop, WaylandLoadsNoGraphicsDriver) {
  OwnWeston weston;
  if (!weston.Started) GTEST_SKIP() << "no weston";
  QProcess process;
  process.setProcessEnvironment(weston.Environment);
  process.start(LUMARIS_BENCH_PATH,
                {"--platform", "wayland", "--method", "DDraw", "--frames", "100000"});
  ASSERT_TRUE(process.waitForStarted());
  QThread::msleep(2500);
  QFile maps(QString("/proc/%1/maps").arg(process.processId()));
  ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
  const std::string mapped = maps.readAll().toStdString();
  process.terminate();
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 128 + SIGTERM) << process.readAllStandardError().toStdString();
  EXPECT_NE(mapped.find("libQt6WaylandClient"), std::string::npos) << "on Wayland:\n" << mapped;
  for (const char* driver : {"libEGL_mesa", "_dri.so", "libLLVM"})
    EXPECT_EQ(mapped.find(driver), std::string::npos) << driver;
}

// A stand-in X display that passes the first `forwarded` connections on to a real server, each
// relayed on a thread of its own, and closes every later one at once: the tool's probe finds a
// server, and Qt's own connection, made a moment later, fails, as when the server resets or goes
// away in between. It tells whether a connection came while none was open after an earlier one.
class RelayDisplay {
 public:
  RelayDisplay(const QString& real, int forwarded) : Forwarded(forwarded) {
    Real = "/tmp/.X11-unix/X" + real.mid(1).toStdString();
    int number = 3300 + static_cast<int>(getpid() % 500);
    while (QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(number))) ++number;
    Name = QString(":%1").arg(number);
    Path = "/tmp/.X11-unix/X" + std::to_string(number);
    Listener = socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = AddressOf(Path);
    if (bind(Listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(Listener, 8) != 0) {
      Name.clear();
      return;
    }
    Acceptor = std::thread([this] { Serve(); });
  }
  ~RelayDisplay() {
    shutdown(Listener, SHUT_RDWR);
    close(Listener);
    if (Acceptor.joinable()) Acceptor.join();
    for (std::thread& relay : Relays) relay.join();
    unlink(Path.c_str());
  }
  QString Name;  // empty when it could not listen
  // Whether the server was left without a client between two connections.
  bool LeftWithoutClient() const { return Emptied; }

 private:
  static sockaddr_un AddressOf(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
  }
  static int ConnectTo(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = AddressOf(path);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      close(fd);
      return -1;
    }
    return fd;
  }
  // Copies both ways until either side ends.
  void Relay(int client, int server) {
    pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
    char buffer[65536];
    for (bool open = true; open && poll(fds, 2, 10000) > 0;) {
      for (int i = 0; i < 2 && open; ++i) {
        if (fds[i].revents == 0) continue;
        const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
        open = got > 0 && write(fds[1 - i].fd, buffer, static_cast<std::size_t>(got)) == got;
      }
    }
    close(server);
    close(client);
    --Open;
  }
  void Serve() {
    for (int count = 0;; ++count) {
      const int client = accept(Listener, nullptr, nullptr);
      if (client < 0) return;
      const int server = count < Forwarded ? ConnectTo(Real) : -1;
      if (server < 0) {
        close(client);
        continue;
      }
      if (++Open == 1 && count > 0) Emptied = true;
      Relays.emplace_back([this, client, server] { Relay(client, server); });
    }
  }
  int Forwarded;
  std::string Real;
  std::string Path;
  int Listener = -1;
  std::atomic<int> Open{0};
  std::atomic<bool> Emptied{false};
  std::thread Acceptor;
  std::vector<std::thread> Relays;
};

// The probe's connection stays open until Qt has its own: an X server without -noreset resets
// when its last client leaves, and Qt's connection, made during that reset, failed in some runs
// in twenty, with Qt's abort.
TEST(LumarisBenchStop, TheProbeLeavesTheServerNoMomentWithoutAClient) {
  OwnXvfb xvfb;
  if (xvfb.Name.isEmpty()) GTEST_SKIP() << "no Xvfb";
  const RelayDisplay display(xvfb.Name, 1000);
  ASSERT_FALSE(display.Name.isEmpty());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", display.Name);
  const BenchRun run =
      RunBench({"--platform", "x11", "--frames", "1", "--method", "DDraw"}, environment);
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_FALSE(display.LeftWithoutClient()) << "the probe's connection closed before Qt's came";
}

// The X server answers the tool's probes, then refuses Qt: the tool says so with Qt's own message
// and exits with the lost display's status, where Qt's fatal message ended in an abort.
TEST(LumarisBenchStop, ADisplayThatFailsAfterTheProbeIsNoAbort) {
  OwnXvfb xvfb;
  if (xvfb.Name.isEmpty()) GTEST_SKIP() << "no Xvfb";
  const RelayDisplay display(xvfb.Name, 1);
  ASSERT_FALSE(display.Name.isEmpty());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", display.Name);
  const BenchRun run = RunBench({"--platform", "x11", "--frames", "1"}, environment);
  EXPECT_EQ(run.Status, 5) << run.Err;
  EXPECT_NE(run.Err.find("could not connect to display " + display.Name.toStdString()),
            std::string::npos)
      << run.Err;
  EXPECT_NE(run.Err.find("lumaris-bench: the display was lost: "), std::string::npos) << run.Err;
}

}  // namespace
