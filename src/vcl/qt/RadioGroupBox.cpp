#include "RadioGroupBox.h"

#include <QPainter>

namespace {

// The outline of the pixels from the rectangle's top left to its bottom right corner, as a pen of
// one pixel strokes it, filled as four rectangles of one pixel's width: Qt strokes an outline on a
// 16-bit image with its pooled threads, which would put other threads to work at every repaint.
void Outline(QPainter& painter, const QRect& pixels, const QColor& colour) {
  painter.fillRect(QRect(pixels.left(), pixels.top(), pixels.width(), 1), colour);
  painter.fillRect(QRect(pixels.left(), pixels.bottom(), pixels.width(), 1), colour);
  painter.fillRect(QRect(pixels.left(), pixels.top(), 1, pixels.height()), colour);
  painter.fillRect(QRect(pixels.right(), pixels.top(), 1, pixels.height()), colour);
}

}  // namespace

void RadioGroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics = fontMetrics();
  const int lineY = metrics.height() / 2;
  // Etched: a dark line with a light one beside it, one pixel down and to the right.
  const QRect dark(QPoint(0, lineY), QPoint(width() - 2, height() - 2));
  Outline(painter, dark, palette().color(QPalette::Dark));
  Outline(painter, dark.translated(1, 1), palette().color(QPalette::Light));
  if (title().isEmpty()) return;
  const QRect caption(8, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
  painter.fillRect(caption, palette().color(QPalette::Window));
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(caption, Qt::AlignCenter, title());
}
