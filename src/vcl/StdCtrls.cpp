#include "StdCtrls.h"

#include <QLabel>
#include <QPushButton>

#include "TApplication.h"
#include "TForm.h"

TLabel::TLabel(TForm& owner, std::string name, const TBounds& bounds, const std::string& caption)
    : TControl(owner, std::move(name), new QLabel(owner.ClientWidget()), bounds, -1) {
  static_cast<QLabel*>(Widget())->setTextFormat(Qt::PlainText);
  SetCaption(caption);
}

std::string TLabel::Caption() const {
  return static_cast<QLabel*>(Widget())->text().toStdString();
}

// Labels size themselves to their text, as the original's labels do by default; the designed
// top-left corner stays.
void TLabel::SetCaption(const std::string& caption) {
  auto* label = static_cast<QLabel*>(Widget());
  label->setText(QString::fromStdString(caption));
  label->resize(label->sizeHint());
}

TButton::TButton(TForm& owner, std::string name, const TBounds& bounds, const std::string& caption,
                 int tabOrder)
    : TControl(owner, std::move(name), new QPushButton(owner.ClientWidget()), bounds, tabOrder) {
  auto* button = static_cast<QPushButton*>(Widget());
  SetCaption(caption);
  // The button widget is the connection's context: the connection goes with it.
  QObject::connect(button, &QPushButton::clicked, button,
                   [this] { Application->RunUserHandler(OnClick, this); });
}

std::string TButton::Caption() const {
  return static_cast<QPushButton*>(Widget())->text().toStdString();
}

void TButton::SetCaption(const std::string& caption) {
  static_cast<QPushButton*>(Widget())->setText(QString::fromStdString(caption));
}
