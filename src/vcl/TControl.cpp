#include "TControl.h"

#include <QWidget>

TControl::TControl(TForm& owner, std::string name, QWidget* widget, const TBounds& bounds,
                   int tabOrder)
    : FOwner(owner), FName(std::move(name)), FWidget(widget) {
  FWidget->setObjectName(QString::fromStdString(FName));
  FWidget->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  // Controls are made in their tab order, which Qt's focus chain follows; a control without a tab
  // order never takes the focus.
  if (tabOrder < 0) FWidget->setFocusPolicy(Qt::NoFocus);
}

// The widget goes with the form's window, which outlives every control.
TControl::~TControl() = default;

TBounds TControl::Bounds() const {
  const QRect rect = FWidget->geometry();
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}

bool TControl::Enabled() const {
  return FWidget->isEnabled();
}

void TControl::SetEnabled(bool enabled) {
  FWidget->setEnabled(enabled);
}
