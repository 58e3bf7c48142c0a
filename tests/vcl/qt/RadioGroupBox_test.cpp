// The radio group's etched frame: where a pen of one pixel strokes it, at sizes of both parities,
// and drawn on a 16-bit image without Qt's pooled threads.
#include "RadioGroupBox.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace {

// The frame as Qt strokes it with a pen of one pixel, the dark outline first.
QImage Stroked(const QImage& background, const RadioGroupBox& box) {
  QImage expected = background;
  QPainter painter(&expected);
  const int lineY = box.fontMetrics().height() / 2;
  const QRect frame(0, lineY, box.width() - 1, box.height() - 1 - lineY);
  painter.setPen(box.palette().color(QPalette::Dark));
  painter.drawRect(frame.adjusted(0, 0, -1, -1));
  painter.setPen(box.palette().color(QPalette::Light));
  painter.drawRect(frame.adjusted(1, 1, 0, 0));
  return expected;
}

TEST(RadioGroupBox, TheEtchedFrameIsWhereAOnePixelPenStrokesIt) {
  for (const QSize size : {QSize(185, 105), QSize(60, 33), QSize(61, 40)}) {
    RadioGroupBox box(nullptr);
    box.resize(size);
    QImage background(size, QImage::Format_RGB32);
    background.fill(box.palette().color(QPalette::Window));
    QImage drawn = background;
    box.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(drawn, Stroked(background, box)) << size.width() << "x" << size.height();
  }
}

int PooledThreads() {
  int count = 0;
  for (const QString& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile name("/proc/self/task/" + task + "/comm");
    if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("Thread (pooled)")) ++count;
  }
  return count;
}

TEST(RadioGroupBox, PaintsA16BitImageWithoutOtherThreads) {
  RadioGroupBox box(nullptr);
  box.resize(185, 105);
  QImage image(box.size(), QImage::Format_RGB16);
  const int before = PooledThreads();
  box.render(&image);
  EXPECT_EQ(PooledThreads(), before);
}

}  // namespace
