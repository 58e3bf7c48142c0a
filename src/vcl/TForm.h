#pragma once
// The form: a top-level Qt window whose client area is a window surface in the display's format,
// with the controls on top. Paint requests are posted and coalesced; the program's paint handler
// runs outside Qt's paint event.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TCanvas.h"
#include "TControl.h"
#include "TObject.h"
#include "WinTypes.h"

class WindowSurface;
class QWidget;

struct TFormProperties {
  int Left = 0;
  int Top = 0;
  int Width = 0;  // outer size
  int Height = 0;
  std::string Caption;
  std::string FontName;
  int FontHeight = 0;  // negative: character height in pixels at the design's 96 pixels per inch
};

// What the window system was last handed of a rectangle of a form's client area: the pixels of
// the buffer last put or committed, or of Qt's store where Qt carries the picture, as 0xAARRGGBB
// device pixels, row by row, `Scale` of them to a client pixel each way. Empty, with the reason
// in `Unread`, where the way to the screen keeps nothing to read.
struct THandedPixels {
  int Width = 0;
  int Height = 0;
  double Scale = 1;
  std::vector<std::uint32_t> Argb;
  std::string Unread;
};

class TForm : public TObject {
 public:
  ~TForm() override;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  int ClientWidth() const;
  int ClientHeight() const;
  // At most 32767, the tallest client area that every way to the screen can show.
  void SetClientHeight(int height);
  TCanvas& Canvas();
  HWND Handle() const { return FWindowHandle; }
  WindowSurface& Surface();
  THandedPixels HandedPixels(const RECT& clientRect) const;

  // Posts one repaint request of the whole client area; requests pending together coalesce.
  void Invalidate();
  // Erases the background and runs the paint handler now, before returning.
  void Repaint();
  void Show();
  // Whether the window system shows the form's window by now (mapped and exposed): a frame drawn
  // before reaches no screen.
  bool Showing() const;
  // Like the close box: records the request to terminate; the window stays while handlers run.
  void Close();

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnPaint;

  // The top-level Qt window, for tests.
  QWidget* Window() const;

  // Used while a form description is applied.
  void ApplyProperties(const TFormProperties& properties);
  template <class T, class... Args>
  T* AddControl(Args&&... args) {
    auto control = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T* raw = control.get();
    FControls.push_back(std::move(control));
    return raw;
  }
  QWidget* ClientWidget() const;  // parent of the controls

  // Runs the destruction handler (once); the application calls it while the window still exists.
  void Destroy();

 protected:
  TForm();

 private:
  struct Bridge;  // the Qt widgets underneath
  std::unique_ptr<Bridge> FQtSide;
  std::vector<std::unique_ptr<TControl>> FControls;
  std::unique_ptr<TCanvas> FCanvas;
  HWND FWindowHandle = nullptr;
  bool FDestroyed = false;
};
