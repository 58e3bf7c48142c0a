// A desktop colour for a compositor that draws none of its own (cage): a window of one colour that
// fills the screen, behind the program's window. Each line "#RRGGBB" on standard input paints it
// in that colour; the end of the input ends it.
#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QSocketNotifier>
#include <QWidget>
#include <iostream>
#include <string>

namespace {

void Paint(QWidget& window, const QColor& colour) {
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, colour);
  window.setPalette(palette);
  window.update();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setAutoFillBackground(true);
  Paint(window, QColor(argc > 1 ? argv[1] : "#000000"));
  QSocketNotifier input(0, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&window] {
    // Lines that came together are all in the stream's buffer: the notifier fires for none of them.
    std::string line;
    do {
      if (!std::getline(std::cin, line)) {
        QApplication::quit();
        return;
      }
      const QColor colour(QString::fromStdString(line));
      if (colour.isValid()) Paint(window, colour);
    } while (std::cin.rdbuf()->in_avail() > 0);
  });
  window.showFullScreen();
  return QApplication::exec();
}
