/*
 * Drives the program's controls through the Qt widgets beneath them, so a test's input passes
 * through the normal Qt signals and events. Clicks and keys take effect before the call returns,
 * while PostCall only queues its work. A wrong control or an unknown entry text throws instead of
 * being ignored.
 */
#include "WidgetInput.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QRadioButton>
#include <QWidget>
#include <stdexcept>

#include "TControl.h"
#include "TRadioGroup.h"

void ClickButton(TControl& button) {
  auto* widget = qobject_cast<QAbstractButton*>(button.Widget());
  if (widget == nullptr) throw std::runtime_error(button.Name() + " is not a button");
  widget->click();
}

void ClickEntry(TRadioGroup& group, const std::string& text) {
  for (QRadioButton* entry : group.Widget()->findChildren<QRadioButton*>()) {
    if (entry->text().toStdString() == text) {
      entry->click();
      return;
    }
  }
  throw std::runtime_error("no entry " + text);
}

void PressKey(TControl& control, int qtKey) {
  // Sent straight to the widget, as the focused control receives it.
  QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
  // sendEvent delivers at once, so the press is fully handled before the release is sent.
  QCoreApplication::sendEvent(control.Widget(), &press);
  QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
  QCoreApplication::sendEvent(control.Widget(), &release);
}

void PostCall(std::function<void()> call) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(call), Qt::QueuedConnection);
}
