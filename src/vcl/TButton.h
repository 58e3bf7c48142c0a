#pragma once
// A push button.
#include <string>

#include "TControl.h"

class TButton : public TControl {
 public:
  TButton(TForm& owner, std::string name, const TBounds& bounds, const std::string& caption,
          int tabOrder);
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  // Runs for a click by the user (mouse or keyboard).
  TNotifyEvent OnClick;
};
