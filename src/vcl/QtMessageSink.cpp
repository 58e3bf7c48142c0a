/*
 * Turns a message record into a Qt message box and blocks until it is closed, or prints it as one
 * "title: text" line where no box can be shown.
 */
#include "QtMessageSink.h"

#include <QApplication>
#include <QMessageBox>
#include <iostream>

namespace {

QMessageBox::Icon IconOf(TMessageIcon icon) {
  switch (icon) {
    case TMessageIcon::Stop:
      return QMessageBox::Critical;
    case TMessageIcon::Information:
      return QMessageBox::Information;
    case TMessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

void QtMessageSink::Show(const TMessageRecord& message) {
  // The second test covers a message that comes before any QApplication exists, when no widget may
  // be created.
  if (QGuiApplication::platformName() == QStringLiteral("offscreen") ||
      QApplication::instance() == nullptr) {
    std::cerr << message.Title << ": " << message.Text << '\n';
    return;
  }
  QMessageBox box(IconOf(message.Icon), QString::fromStdString(message.Title),
                  QString::fromStdString(message.Text), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}
