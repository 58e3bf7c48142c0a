#include "TScrollBar.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "TApplication.h"
#include "TForm.h"

// User input reaches the scroll bar through Qt's action signal and through keys, which are mapped
// here: Qt 6.4 inverts the keys of a horizontal bar. Every new position is computed from the
// bar's own position, clamped and set like a position from code, so each change notifies once.
struct TScrollBar::Bridge : public QObject {
  Bridge(TScrollBar& owner, QScrollBar& bar) : Owner(owner), Bar(bar) {
    bar.setFocusPolicy(Qt::StrongFocus);
    bar.installEventFilter(this);
    connect(&bar, &QScrollBar::actionTriggered, this, [this](int action) { OnAction(action); });
    // Some paths set Qt's value without an action ("Scroll here" of the bar's context menu,
    // accessibility clients); such a value is user input like any other. Our own updates of the
    // bar are silent, so this sees only those.
    connect(&bar, &QScrollBar::valueChanged, this, [this](int value) {
      if (value != Owner.Position()) MoveTo(value);
    });
  }

  void OnAction(int action) {
    const int position = Owner.Position();
    switch (static_cast<QAbstractSlider::SliderAction>(action)) {
      case QAbstractSlider::SliderSingleStepAdd:
        return MoveTo(position + Owner.SmallChange());
      case QAbstractSlider::SliderSingleStepSub:
        return MoveTo(position - Owner.SmallChange());
      case QAbstractSlider::SliderPageStepAdd:
        return MoveTo(position + Owner.LargeChange());
      case QAbstractSlider::SliderPageStepSub:
        return MoveTo(position - Owner.LargeChange());
      case QAbstractSlider::SliderToMinimum:
        return MoveTo(Owner.Min());
      case QAbstractSlider::SliderToMaximum:
        return MoveTo(Owner.Max());
      case QAbstractSlider::SliderMove:
        return MoveTo(Bar.sliderPosition());
      case QAbstractSlider::SliderNoAction:
        return;
    }
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &Bar || event->type() != QEvent::KeyPress) return false;
    const int position = Owner.Position();
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Left:
      case Qt::Key_Up:
        MoveTo(position - Owner.SmallChange());
        return true;
      case Qt::Key_Right:
      case Qt::Key_Down:
        MoveTo(position + Owner.SmallChange());
        return true;
      case Qt::Key_PageUp:
        MoveTo(position - Owner.LargeChange());
        return true;
      case Qt::Key_PageDown:
        MoveTo(position + Owner.LargeChange());
        return true;
      case Qt::Key_Home:
        MoveTo(Owner.Min());
        return true;
      case Qt::Key_End:
        MoveTo(Owner.Max());
        return true;
      default:
        return false;
    }
  }

  void MoveTo(int position) {
    Application->RunUserHandler([this, position](TObject*) { Owner.SetPosition(position); },
                                &Owner);
    // Qt applies its own idea of the new value after the action; ours wins.
    Show();
  }

  void Show() {
    const QSignalBlocker blocker(Bar);
    Bar.setValue(Owner.Position());
    Bar.setSliderPosition(Owner.Position());
  }

  TScrollBar& Owner;
  QScrollBar& Bar;
};

TScrollBar::TScrollBar(TForm& owner, std::string name, const TBounds& bounds, int tabOrder)
    : TControl(owner, std::move(name), new QScrollBar(Qt::Horizontal, owner.ClientWidget()), bounds,
               tabOrder),
      QtSide(std::make_unique<Bridge>(*this, *static_cast<QScrollBar*>(Widget()))) {
  const QSignalBlocker blocker(QtSide->Bar);
  QtSide->Bar.setRange(MinValue, MaxValue);
  QtSide->Bar.setSingleStep(SmallChangeValue);
  QtSide->Bar.setPageStep(LargeChangeValue);
  QtSide->Bar.setValue(PositionValue);
}

TScrollBar::~TScrollBar() = default;

void TScrollBar::SetPosition(int position) {
  const int clamped = std::clamp(position, MinValue, std::max(MinValue, MaxValue));
  if (clamped == PositionValue) return;
  PositionValue = clamped;
  QtSide->Show();
  // The bar redraws itself before it notifies, as the platform's does; otherwise the frame's
  // first flush would paint the bar too and its cost would count in the frame time.
  QtSide->Bar.repaint();
  if (OnChange) OnChange(this);
}

void TScrollBar::SetMin(int value) {
  MinValue = value;
  MaxValue = std::max(MaxValue, MinValue);
  ApplyRange();
}

void TScrollBar::SetMax(int value) {
  MaxValue = value;
  MinValue = std::min(MinValue, MaxValue);
  ApplyRange();
}

// The Qt bar takes the range silently; the position is clamped into it through the setter, so a
// clamp notifies as a change from code does.
void TScrollBar::ApplyRange() {
  {
    const QSignalBlocker blocker(QtSide->Bar);
    QtSide->Bar.setRange(MinValue, MaxValue);
  }
  SetPosition(PositionValue);
  QtSide->Show();
}

void TScrollBar::SetSmallChange(int value) {
  SmallChangeValue = value;
  QtSide->Bar.setSingleStep(value);
}

void TScrollBar::SetLargeChange(int value) {
  LargeChangeValue = value;
  QtSide->Bar.setPageStep(value);
}
