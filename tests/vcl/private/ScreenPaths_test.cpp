// The choice of the way to the screen, where the program's own paths cannot open: the tests run
// on Qt's offscreen platform, which is neither X nor Wayland.
#include "ScreenPaths.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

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

// A window gets Qt's backing store, the way every platform has, and the log says which way it
// took and why the program's own could not open.
TEST(ChooseScreenPresenter, FallsBackToQtsBackingStoreAndSaysWhy) {
  ClientArea area(nullptr, NoPresenter);
  std::unique_ptr<ScreenPresenter> presenter;
  QStringList lines;
  {
    const ScreenLog log;
    presenter = ChooseScreenPresenter(area);
    lines = ScreenLog::Lines();
  }
  ASSERT_TRUE(presenter);
  EXPECT_STREQ(presenter->Name(), "Qt's backing store");
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].contains("Qt's backing store")) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].contains("Qt runs on its offscreen platform")) << lines[0].toStdString();
}

}  // namespace
