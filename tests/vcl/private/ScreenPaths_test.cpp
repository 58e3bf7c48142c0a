// The choice of the way to the screen, where the program's own paths cannot open: the tests run
// on Qt's offscreen platform, which is neither X nor Wayland.
#include "ScreenPaths.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdlib>
#include <string>
#include <vector>

#include "ClientArea.h"

namespace {

// The lines of the category "lumaris.screen" while one lives, its informational ones included.
class ScreenLog {
 public:
  ScreenLog() {
    Lines().clear();
    QLoggingCategory::setFilterRules(QStringLiteral("lumaris.screen.info=true"));
    FPrevious = qInstallMessageHandler(&Keep);
  }
  ~ScreenLog() {
    qInstallMessageHandler(FPrevious);
    QLoggingCategory::setFilterRules(QString());
  }
  ScreenLog(const ScreenLog&) = delete;
  ScreenLog& operator=(const ScreenLog&) = delete;

  static QStringList& Lines() {
    static QStringList lines;
    return lines;
  }

 private:
  static void Keep(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (context.category != nullptr && QString::fromLatin1(context.category) == "lumaris.screen")
      Lines().append(message);
  }
  QtMessageHandler FPrevious;
};

std::unique_ptr<ScreenPresenter> NoPresenter(ClientArea&) {
  return nullptr;
}

// The area's path, with the lines the choice logged.
std::unique_ptr<ScreenPresenter> ChooseLogged(ClientArea& area, QStringList& lines) {
  const ScreenLog log;
  std::unique_ptr<ScreenPresenter> presenter = ChooseScreenPresenter(area);
  lines = ScreenLog::Lines();
  return presenter;
}

// A window gets Qt's backing store, the way every platform has, and the log says which way it
// took and why the program's own could not open.
TEST(ChooseScreenPresenter, FallsBackToQtsBackingStoreAndSaysWhy) {
  ClientArea area(nullptr, NoPresenter);
  QStringList lines;
  const std::unique_ptr<ScreenPresenter> presenter = ChooseLogged(area, lines);
  ASSERT_TRUE(presenter);
  EXPECT_STREQ(presenter->Name(), "Qt's backing store");
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].contains("Qt's backing store")) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].contains("Qt runs on its offscreen platform")) << lines[0].toStdString();
}

// LUMARIS_SCREEN_PATH while one lives.
class ForcedPath {
 public:
  explicit ForcedPath(const char* name) { qputenv("LUMARIS_SCREEN_PATH", name); }
  ~ForcedPath() { qunsetenv("LUMARIS_SCREEN_PATH"); }
  ForcedPath(const ForcedPath&) = delete;
  ForcedPath& operator=(const ForcedPath&) = delete;
};

struct ForcedCase {
  const char* Forced;
  std::vector<std::string> Said;  // a part of each line the log must hold, in order
};

// A forced path that opens is taken and said to be forced; a name of no path, or of a path that
// cannot run on this platform, gets one warning, and the normal choice follows.
TEST(ChooseScreenPresenter, TakesTheForcedPathOrWarnsOnceAndChoosesAsUsual) {
  const ForcedCase cases[] = {
      {"backing-store", {"through Qt's backing store: forced by LUMARIS_SCREEN_PATH"}},
      {"x11-shm",
       {"LUMARIS_SCREEN_PATH=x11-shm cannot run: Qt runs on its offscreen platform",
        "through Qt's backing store: Qt runs on its offscreen platform"}},
      {"wayland",
       {"LUMARIS_SCREEN_PATH=wayland cannot run: Qt runs on its offscreen platform",
        "through Qt's backing store: Qt runs on its offscreen platform"}},
      {"gpu",
       {"LUMARIS_SCREEN_PATH names no screen path: \"gpu\"",
        "through Qt's backing store: Qt runs on its offscreen platform"}},
  };
  for (const ForcedCase& c : cases) {
    SCOPED_TRACE(c.Forced);
    const ForcedPath forced(c.Forced);
    ClientArea area(nullptr, NoPresenter);
    QStringList lines;
    const std::unique_ptr<ScreenPresenter> presenter = ChooseLogged(area, lines);
    ASSERT_TRUE(presenter);
    EXPECT_STREQ(presenter->Name(), "Qt's backing store");
    ASSERT_EQ(lines.size(), static_cast<int>(c.Said.size())) << lines.join('\n').toStdString();
    for (int i = 0; i < lines.size(); ++i) {
      EXPECT_TRUE(lines[i].contains(QString::fromStdString(c.Said[i]))) << lines[i].toStdString();
    }
  }
}

TEST(ScreenPaths, NamesEveryPathAndKeepsTheTightestSizeLimit) {
  for (const char* name : {"x11-shm", "x11-put-image", "wayland", "backing-store"}) {
    const ScreenPath* path = FindScreenPath(name);
    ASSERT_NE(path, nullptr) << name;
    EXPECT_STREQ(path->Name, name);
  }
  EXPECT_EQ(FindScreenPath("X11-SHM"), nullptr);
  EXPECT_EQ(FindScreenPath(""), nullptr);
  // X draws at 16-bit signed coordinates: its limit is the least of the paths'.
  EXPECT_EQ(TallestClientArea(), 32767);
}

}  // namespace
