#include "TControl.h"

#include <QWidget>

TControl::TControl(TForm& owner, std::string name, QWidget* widget, const TBounds& bounds,
                   int tabOrder)
    : Owner(owner), NameValue(std::move(name)), WidgetValue(widget) {
  WidgetValue->setObjectName(QString::fromStdString(NameValue));
  WidgetValue->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  // Controls are made in their tab order, which Qt's focus chain follows; a control without a tab
  // order never takes the focus.
  if (tabOrder < 0) WidgetValue->setFocusPolicy(Qt::NoFocus);
}

// The widget goes with the form's window, which outlives every control.
TControl::~TControl() = default;

TBounds TControl::Bounds() const {
  const QRect rect = WidgetValue->geometry();
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}

bool TControl::Enabled() const {
  return WidgetValue->isEnabled();
}

void TControl::SetEnabled(bool enabled) {
  WidgetValue->setEnabled(enabled);
}
