#include "TScrollBar.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "ApplicationServices.h"
#include "TForm.h"

// User input reaches the scroll bar through Qt's action signal and through keys, which are mapped
// here: Qt 6.4 inverts the keys of a horizontal bar. Every new position is computed from the
// bar's own position, clamped and set like a position from code, so each change notifies once.
struct TScrollBar::Bridge : public QObject {
  Bridge(TScrollBar& owner, QScrollBar& bar) : FOwner(owner), FBar(bar) {
    bar.setFocusPolicy(Qt::StrongFocus);
    bar.installEventFilter(this);
    connect(&bar, &QScrollBar::actionTriggered, this, [this](int action) { OnAction(action); });
    // Some paths set Qt's value without an action ("Scroll here" of the bar's context menu,
    // accessibility clients); such a value is user input like any other. Our own updates of the
    // bar are silent, so this sees only those.
    connect(&bar, &QScrollBar::valueChanged, this, [this](int value) {
      if (value != FOwner.Position()) MoveTo(value);
    });
  }

  void OnAction(int action) {
    const int position = FOwner.Position();
    switch (static_cast<QAbstractSlider::SliderAction>(action)) {
      case QAbstractSlider::SliderSingleStepAdd:
        return MoveTo(position + FOwner.SmallChange());
      case QAbstractSlider::SliderSingleStepSub:
        return MoveTo(position - FOwner.SmallChange());
      case QAbstractSlider::SliderPageStepAdd:
        return MoveTo(position + FOwner.LargeChange());
      case QAbstractSlider::SliderPageStepSub:
        return MoveTo(position - FOwner.LargeChange());
      case QAbstractSlider::SliderToMinimum:
        return MoveTo(FOwner.Min());
      case QAbstractSlider::SliderToMaximum:
        return MoveTo(FOwner.Max());
      case QAbstractSlider::SliderMove:
        return MoveTo(FBar.sliderPosition());
      case QAbstractSlider::SliderNoAction:
        return;
    }
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &FBar || event->type() != QEvent::KeyPress) return false;
    const int position = FOwner.Position();
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Left:
      case Qt::Key_Up:
        MoveTo(position - FOwner.SmallChange());
        return true;
      case Qt::Key_Right:
      case Qt::Key_Down:
        MoveTo(position + FOwner.SmallChange());
        return true;
      case Qt::Key_PageUp:
        MoveTo(position - FOwner.LargeChange());
        return true;
      case Qt::Key_PageDown:
        MoveTo(position + FOwner.LargeChange());
        return true;
      case Qt::Key_Home:
        MoveTo(FOwner.Min());
        return true;
      case Qt::Key_End:
        MoveTo(FOwner.Max());
        return true;
      default:
        return false;
    }
  }

  void MoveTo(int position) {
    Services().RunHandler([this, position](TObject*) { FOwner.SetPosition(position); }, &FOwner);
    // Qt applies its own idea of the new value after the action; ours wins.
    Show();
  }

  void Show() {
    const QSignalBlocker blocker(FBar);
    FBar.setValue(FOwner.Position());
    FBar.setSliderPosition(FOwner.Position());
  }

  TScrollBar& FOwner;
  QScrollBar& FBar;
};

TScrollBar::TScrollBar(TForm& owner, std::string name, const TBounds& bounds, int tabOrder)
    : TControl(owner, std::move(name), new QScrollBar(Qt::Horizontal, owner.ClientWidget()), bounds,
               tabOrder),
      FQtSide(std::make_unique<Bridge>(*this, *static_cast<QScrollBar*>(Widget()))) {
  const QSignalBlocker blocker(FQtSide->FBar);
  FQtSide->FBar.setRange(FMin, FMax);
  FQtSide->FBar.setSingleStep(FSmallChange);
  FQtSide->FBar.setPageStep(FLargeChange);
  FQtSide->FBar.setValue(FPosition);
}

TScrollBar::~TScrollBar() = default;

void TScrollBar::SetPosition(int position) {
  const int clamped = std::clamp(position, FMin, std::max(FMin, FMax));
  if (clamped == FPosition) return;
  FPosition = clamped;
  FQtSide->Show();
  // The bar redraws itself before it notifies, as the platform's does; otherwise the frame's
  // first flush would paint the bar too and its cost would count in the frame time.
  FQtSide->FBar.repaint();
  if (OnChange) OnChange(this);
}

void TScrollBar::SetMin(int value) {
  FMin = value;
  FMax = std::max(FMax, FMin);
  ApplyRange();
}

void TScrollBar::SetMax(int value) {
  FMax = value;
  FMin = std::min(FMin, FMax);
  ApplyRange();
}

// The Qt bar takes the range silently; the position is clamped into it through the setter, so a
// clamp notifies as a change from code does.
void TScrollBar::ApplyRange() {
  {
    const QSignalBlocker blocker(FQtSide->FBar);
    FQtSide->FBar.setRange(FMin, FMax);
  }
  SetPosition(FPosition);
  FQtSide->Show();
}

void TScrollBar::SetSmallChange(int value) {
  FSmallChange = value;
  FQtSide->FBar.setSingleStep(value);
}

void TScrollBar::SetLargeChange(int value) {
  FLargeChange = value;
  FQtSide->FBar.setPageStep(value);
}
