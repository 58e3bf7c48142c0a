/*
 * Wraps a QPushButton created on the owner form's client widget and passes its clicks to OnClick
 * through the application services. OnClick is read at each click, so a handler assigned or
 * replaced after construction takes effect.
 */
#include "TButton.h"

#include <QPushButton>

#include "ApplicationServices.h"
#include "TForm.h"

TButton::TButton(TForm& owner, std::string name, const TBounds& bounds, const std::string& caption,
                 int tabOrder)
    : TControl(owner, std::move(name), new QPushButton(owner.ClientWidget()), bounds, tabOrder) {
  auto* button = static_cast<QPushButton*>(Widget());
  SetCaption(caption);
  // The button widget is the connection's context: the connection goes with it.
  QObject::connect(button, &QPushButton::clicked, button,
                   [this] { Services().RunHandler(OnClick, this); });
}

std::string TButton::Caption() const {
  // The cast holds because the constructor gives TControl a QPushButton and WidgetValue is never
  // reassigned.
  return static_cast<QPushButton*>(Widget())->text().toStdString();
}

void TButton::SetCaption(const std::string& caption) {
  static_cast<QPushButton*>(Widget())->setText(QString::fromStdString(caption));
}
