#include "TLabel.h"

#include <QLabel>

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
