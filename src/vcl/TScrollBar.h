#pragma once
// A horizontal scroll bar.
#include <memory>
#include <string>

#include "TControl.h"

class TScrollBar : public TControl {
 public:
  TScrollBar(TForm& owner, std::string name, const TBounds& bounds, int tabOrder);
  ~TScrollBar() override;

  int Position() const { return PositionValue; }
  // Clamps into Min..Max; when the clamped value differs from the position, stores it, shows it
  // and runs OnChange once before returning. An error raised by OnChange reaches the caller.
  void SetPosition(int position);
  int Min() const { return MinValue; }
  int Max() const { return MaxValue; }
  void SetMin(int value);
  void SetMax(int value);
  int SmallChange() const { return SmallChangeValue; }
  int LargeChange() const { return LargeChangeValue; }
  void SetSmallChange(int value);
  void SetLargeChange(int value);

  TNotifyEvent OnChange;

 private:
  struct Bridge;  // the Qt side: signals from user input, keys
  std::unique_ptr<Bridge> QtSide;
  void ApplyRange();
  int PositionValue = 0;
  int MinValue = 0;
  int MaxValue = 100;
  int SmallChangeValue = 1;
  int LargeChangeValue = 1;
};
