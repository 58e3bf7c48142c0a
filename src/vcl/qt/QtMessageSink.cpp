#include "QtMessageSink.h"

#include <QApplication>
#include <QMessageBox>
#include <algorithm>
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
  // A line that could not be written (standard error closed, a disk full) is lost, but the
  // stream's error state is not kept, so the next box's line is tried again.
  std::cerr.clear();
  std::cerr << MessageLine(message) << std::endl;
  if (QGuiApplication::platformName() == QStringLiteral("offscreen") ||
      QApplication::instance() == nullptr) {
    return;
  }
  MakeMessageBox(message, QApplication::activeWindow())->exec();
}

std::unique_ptr<QMessageBox> MakeMessageBox(const TMessageRecord& message, QWidget* parent) {
  auto box =
      std::make_unique<QMessageBox>(IconOf(message.Icon), QString::fromStdString(message.Title),
                                    QString(), QMessageBox::Ok, parent);
  box->setTextFormat(Qt::PlainText);
  box->setText(QString::fromStdString(message.Text));
  return box;
}

std::string MessageLine(const TMessageRecord& message) {
  std::string line = message.Title + ": " + message.Text;
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return line;
}
