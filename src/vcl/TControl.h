#pragma once
// Base of the controls. Each control is a Qt widget underneath; the headers keep Qt out of the
// program, which sees only the properties it relies on.
#include <string>

#include "TObject.h"

class QWidget;
class TForm;

struct TBounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

class TControl : public TObject {
 public:
  ~TControl() override;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  TBounds Bounds() const;
  bool Enabled() const;
  void SetEnabled(bool enabled);
  std::string Name() const { return FName; }
  // The widget underneath, for tests that click and type as a person would.
  QWidget* Widget() const { return FWidget; }

 protected:
  TControl(TForm& owner, std::string name, QWidget* widget, const TBounds& bounds, int tabOrder);
  TForm& FOwner;

 private:
  std::string FName;
  QWidget* FWidget;  // owned by the form's Qt window
};
