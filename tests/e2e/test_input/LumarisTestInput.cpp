// The real program with Qt's own test input, for a window system that nothing outside drives
// (a headless Wayland compositor has no xdotool): it starts as the program does, and each line on
// standard input, "click X Y", clicks the control at client position (X, Y) of the main form as a
// person's click would, press and release. A line "clicked X Y" on standard output says that the
// click's handler returned, an animation included; "ready" comes once the window is shown. The end
// of the input ends the program, as closing its window does.
#include <QApplication>
#include <QPoint>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "LumarisU.h"
#include "TApplication.h"

namespace {

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

void Click(int x, int y) {
  QWidget* client = Form1->ClientWidget();
  QWidget* target = client->childAt(x, y);
  if (target == nullptr) target = client;
  QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(client, QPoint(x, y)));
}

void RunCommand(const std::string& line) {
  std::istringstream words(line);
  std::string command;
  int x = 0;
  int y = 0;
  if (words >> command >> x >> y && command == "click") {
    Click(x, y);
    Say("clicked " + std::to_string(x) + " " + std::to_string(y));
  } else {
    Say("unknown command: " + line);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Application->Initialize(argc, argv);
  Application->SetTitle("Lumaris");
  Application->CreateForm(Form1, Form1Description());
  QSocketNotifier input(0, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&input] {
    // A click runs its handler, maybe a whole fade, inside: no second line is read meanwhile.
    input.setEnabled(false);
    std::string line;
    do {
      if (!std::getline(std::cin, line)) {
        Application->Terminate();
        return;
      }
      RunCommand(line);
    } while (std::cin.rdbuf()->in_avail() > 0);
    input.setEnabled(true);
  });
  QTimer::singleShot(0, [] { Say("ready"); });
  Application->Run();
  return 0;
}
