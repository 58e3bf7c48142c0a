#include "PressesInProgress.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QMouseEvent>
#include <QSignalBlocker>

void EndPressesInProgress() {
  if (QApplication::instance() == nullptr) return;
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* slider = qobject_cast<QAbstractSlider*>(widget);
    if (slider == nullptr) continue;
    // Only the press ends: it is no input to the form, so the bar's own notifications stay quiet.
    // A bar that holds no press ignores a release.
    const QSignalBlocker quiet(slider);
    const QPointF inside(0, 0);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, slider->mapToGlobal(inside),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(slider, &release);
  }
}
