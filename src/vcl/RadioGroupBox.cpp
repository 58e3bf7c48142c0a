/*
 * Paints a group box by hand: an etched frame whose top edge runs through the middle of the
 * title's height, then the title on a patch that interrupts that edge.
 */
#include "RadioGroupBox.h"

#include <QPainter>

void RadioGroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics = fontMetrics();
  const int lineY = metrics.height() / 2;
  // Etched: a dark line with a light one beside it.
  const QRect frame(0, lineY, width() - 1, height() - 1 - lineY);
  // drawRect's outline reaches one pixel past the given size: at a width of 100 the dark line
  // spans columns 0 to 98 and the light one 1 to 99.
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(frame.adjusted(0, 0, -1, -1));
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(frame.adjusted(1, 1, 0, 0));
  if (title().isEmpty()) return;
  const QRect caption(8, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
  // Wipes the frame behind the title, so it must follow both rectangles and precede the text.
  painter.fillRect(caption, palette().color(QPalette::Window));
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(caption, Qt::AlignCenter, title());
}
