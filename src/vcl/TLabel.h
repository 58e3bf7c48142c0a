#pragma once
// A static text that sizes itself to its caption.
#include <string>

#include "TControl.h"

class TLabel : public TControl {
 public:
  TLabel(TForm& owner, std::string name, const TBounds& bounds, const std::string& caption);
  std::string Caption() const;
  void SetCaption(const std::string& caption);
};
