// The scroll bar drawn from the style's kept pictures is the Windows style's, pixel for pixel, at
// every position, for widths of both parities and with a part pressed.
#include "ClassicStyle.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QStyleFactory>
#include <memory>

#include "TApplication.h"

namespace {

QImage Picture(QScrollBar& bar) {
  QImage image(bar.size(), QImage::Format_RGB32);
  bar.render(&image);
  return image;
}

TEST(ClassicStyle, DrawsTheScrollBarAsTheWindowsStyleDoes) {
  Application->Initialize();
  const std::unique_ptr<QStyle> windows(QStyleFactory::create("Windows"));
  ClassicStyle classic;
  for (const int width : {177, 178, 61}) {
    QScrollBar expected(Qt::Horizontal), drawn(Qt::Horizontal);
    expected.setStyle(windows.get());
    drawn.setStyle(&classic);
    for (QScrollBar* bar : {&expected, &drawn}) {
      bar->resize(width, 16);
      bar->setRange(0, 128);
      bar->setPageStep(26);
    }
    for (int value = 0; value <= 128; ++value) {
      // Every second picture with the thumb held down, which draws it sunken.
      for (QScrollBar* bar : {&expected, &drawn}) {
        bar->setValue(value);
        bar->setSliderDown(value % 2 == 1);
      }
      // Twice: the first draw fills the pictures, the second copies them.
      for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(Picture(drawn), Picture(expected))
            << "width " << width << ", value " << value << ", pass " << pass;
      }
    }
  }
}

}  // namespace
