#pragma once
// The frame of a radio group as the original platform draws it: an etched rectangle whose top line
// runs through the middle of the caption, so that a box only 33 pixels high still holds its buttons
// below the caption (Qt's own styles put the caption above the frame).
#include <QGroupBox>

class RadioGroupBox : public QGroupBox {
 public:
  explicit RadioGroupBox(QWidget* parent) : QGroupBox(parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
};
