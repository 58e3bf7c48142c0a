#include "TForm.h"

#include <QFont>
#include <algorithm>

#include "ApplicationServices.h"
#include "ClientArea.h"
#include "FormTopLevel.h"
#include "Gdi.h"
#include "ScreenPaths.h"

namespace {

// Under X without a window manager the X window is the client area; the outer size of a form
// maps to it through a fixed frame: 4 pixels left, right and bottom, a caption bar of 19 + 4 on
// top.
constexpr int FrameSide = 4;
constexpr int FrameBottom = 4;
constexpr int FrameTop = 19 + 4;

// Fonts of the form description: MS Sans Serif becomes the system's sans font, and a negative
// height (pixels at 96 dpi) becomes points. The condensed cut keeps texts within the widths the
// form was designed with, since DejaVu Sans runs wider than MS Sans Serif.
QFont FormFont(const TFormProperties& properties) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setStretch(QFont::Condensed);
  const int pixels = properties.FontHeight < 0 ? -properties.FontHeight : 11;
  font.setPointSize(std::max(1, (pixels * 72 + 48) / 96));
  return font;
}

}  // namespace

struct TForm::Bridge {
  Bridge()
      : Top(std::make_unique<FormTopLevel>()),
        Client(new ClientArea(Top.get(), ChooseScreenPresenter)) {}
  std::unique_ptr<FormTopLevel> Top;
  ClientArea* Client;  // owned by Top
};

TForm::TForm() : QtSide(std::make_unique<Bridge>()) {
  QtSide->Client->PaintHandler = [this] { Services().RunHandler(OnPaint, this); };
  // A close request, by the close box or from outside, ends the program: Terminate only records
  // it, and the loop ends once the handlers returned.
  QtSide->Top->CloseHandler = [] { Services().RequestTermination(); };
  WindowHandle = RegisterWindow(QtSide->Client);
}

TForm::~TForm() {
  CanvasValue.reset();
  UnregisterWindow(WindowHandle);
  Controls.clear();
  QtSide.reset();
}

std::string TForm::Caption() const {
  return QtSide->Top->windowTitle().toStdString();
}

void TForm::SetCaption(const std::string& caption) {
  QtSide->Top->setWindowTitle(QString::fromStdString(caption));
}

int TForm::Left() const {
  return QtSide->Top->x();
}
int TForm::Top() const {
  return QtSide->Top->y();
}
int TForm::Width() const {
  return ClientWidth() + 2 * FrameSide;
}
int TForm::Height() const {
  return ClientHeight() + FrameTop + FrameBottom;
}
int TForm::ClientWidth() const {
  return QtSide->Client->SurfaceWidth();
}
int TForm::ClientHeight() const {
  return QtSide->Client->SurfaceHeight();
}

void TForm::SetClientHeight(int height) {
  height = std::min(height, TallestClientArea());
  if (height == ClientHeight()) return;
  QtSide->Client->ResizeSurface(ClientWidth(), height);
  QtSide->Top->setFixedSize(QtSide->Client->size());
  // A resized window is painted again as a whole.
  Invalidate();
}

TCanvas& TForm::Canvas() {
  if (!CanvasValue) {
    CanvasValue = std::make_unique<TCanvas>([this] { return GetDC(WindowHandle); },
                                            [this](HDC dc) { ReleaseDC(WindowHandle, dc); });
  }
  return *CanvasValue;
}

WindowSurface& TForm::Surface() {
  return *QtSide->Client;
}

THandedPixels TForm::HandedPixels(const RECT& clientRect) const {
  const QRect rect(QPoint(clientRect.left, clientRect.top),
                   QPoint(clientRect.right - 1, clientRect.bottom - 1));
  const ::HandedPixels handed = QtSide->Client->Handed(rect);
  THandedPixels pixels;
  pixels.Unread = handed.Unread;
  pixels.Scale = handed.Scale;
  if (handed.Pixels.isNull()) return pixels;
  pixels.Width = handed.Pixels.width();
  pixels.Height = handed.Pixels.height();
  pixels.Argb.reserve(static_cast<std::size_t>(pixels.Width) * pixels.Height);
  for (int y = 0; y < pixels.Height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(handed.Pixels.constScanLine(y));
    pixels.Argb.insert(pixels.Argb.end(), row, row + pixels.Width);
  }
  return pixels;
}

void TForm::Invalidate() {
  QtSide->Client->RequestPaint();
}

void TForm::Repaint() {
  QtSide->Client->PaintNow();
}

void TForm::Show() {
  QtSide->Top->KeepOnScreen();
  QtSide->Top->show();
  QtSide->Client->WatchExposures(QtSide->Top->windowHandle());
  // A form that appears becomes the active window and takes the keyboard, as on the original.
  QtSide->Top->activateWindow();
  // A window that appears is painted as a whole, like one that was resized.
  Invalidate();
}

void TForm::Close() {
  QtSide->Top->close();
}

QWidget* TForm::Window() const {
  return QtSide->Top.get();
}

QWidget* TForm::ClientWidget() const {
  return QtSide->Client;
}

void TForm::ApplyProperties(const TFormProperties& properties) {
  SetCaption(properties.Caption);
  QtSide->Top->setFont(FormFont(properties));
  QtSide->Top->move(properties.Left, properties.Top);
  QtSide->Client->ResizeSurface(properties.Width - 2 * FrameSide,
                                properties.Height - FrameTop - FrameBottom);
  QtSide->Top->setFixedSize(QtSide->Client->size());
}

void TForm::Destroy() {
  if (Destroyed) return;
  Destroyed = true;
  Services().RunHandler(OnDestroy, this);
}
