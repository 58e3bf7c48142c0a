#pragma once
// A horizontal scroll bar.
#include <memory>
#include <string>

#include "TControl.h"

class TScrollBar : public TControl {
 public:
  TScrollBar(TForm& owner, std::string name, const TBounds& bounds, int tabOrder);
  ~TScrollBar() override;

  int Position() const { return FPosition; }
  // Clamps into Min..Max; when the clamped value differs from the position, stores it, shows it
  // and runs OnChange once before returning. An error raised by OnChange reaches the caller.
  void SetPosition(int position);
  int Min() const { return FMin; }
  int Max() const { return FMax; }
  void SetMin(int value);
  void SetMax(int value);
  int SmallChange() const { return FSmallChange; }
  int LargeChange() const { return FLargeChange; }
  void SetSmallChange(int value);
  void SetLargeChange(int value);

  TNotifyEvent OnChange;

 private:
  struct Bridge;  // the Qt side: signals from user input, keys
  std::unique_ptr<Bridge> FQtSide;
  void ApplyRange();
  int FPosition = 0;
  int FMin = 0;
  int FMax = 100;
  int FSmallChange = 1;
  int FLargeChange = 1;
};
