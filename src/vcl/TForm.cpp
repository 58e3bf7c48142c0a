#include "TForm.h"

#include <QFont>
#include <QWindow>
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
      : FTop(std::make_unique<FormTopLevel>()),
        FClient(new ClientArea(FTop.get(), ChooseScreenPresenter)) {}
  std::unique_ptr<FormTopLevel> FTop;
  ClientArea* FClient;  // owned by FTop
};

TForm::TForm() : FQtSide(std::make_unique<Bridge>()) {
  FQtSide->FClient->PaintHandler = [this] { Services().RunHandler(OnPaint, this); };
  // A close request, by the close box or from outside, ends the program: Terminate only records
  // it, and the loop ends once the handlers returned.
  FQtSide->FTop->CloseHandler = [] { Services().RequestTermination(); };
  FWindowHandle = RegisterWindow(FQtSide->FClient);
}

TForm::~TForm() {
  FCanvas.reset();
  UnregisterWindow(FWindowHandle);
  FControls.clear();
  FQtSide.reset();
}

std::string TForm::Caption() const {
  return FQtSide->FTop->windowTitle().toStdString();
}

void TForm::SetCaption(const std::string& caption) {
  FQtSide->FTop->setWindowTitle(QString::fromStdString(caption));
}

int TForm::Left() const {
  return FQtSide->FTop->x();
}
int TForm::Top() const {
  return FQtSide->FTop->y();
}
int TForm::Width() const {
  return ClientWidth() + 2 * FrameSide;
}
int TForm::Height() const {
  return ClientHeight() + FrameTop + FrameBottom;
}
int TForm::ClientWidth() const {
  return FQtSide->FClient->SurfaceWidth();
}
int TForm::ClientHeight() const {
  return FQtSide->FClient->SurfaceHeight();
}

void TForm::SetClientHeight(int height) {
  height = std::min(height, TallestClientArea());
  if (height == ClientHeight()) return;
  FQtSide->FClient->ResizeSurface(ClientWidth(), height);
  FQtSide->FTop->setFixedSize(FQtSide->FClient->size());
  // A resized window is painted again as a whole.
  Invalidate();
}

TCanvas& TForm::Canvas() {
  if (!FCanvas) {
    FCanvas = std::make_unique<TCanvas>([this] { return GetDC(FWindowHandle); },
                                        [this](HDC dc) { ReleaseDC(FWindowHandle, dc); });
  }
  return *FCanvas;
}

WindowSurface& TForm::Surface() {
  return *FQtSide->FClient;
}

THandedPixels TForm::HandedPixels(const RECT& clientRect) const {
  const QRect rect(QPoint(clientRect.left, clientRect.top),
                   QPoint(clientRect.right - 1, clientRect.bottom - 1));
  const ::HandedPixels handed = FQtSide->FClient->Handed(rect);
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
  FQtSide->FClient->RequestPaint();
}

void TForm::Repaint() {
  FQtSide->FClient->PaintNow();
}

bool TForm::Showing() const {
  const QWindow* window = FQtSide->FTop->windowHandle();
  return window != nullptr && window->isExposed();
}

void TForm::Show() {
  FQtSide->FTop->KeepOnScreen();
  FQtSide->FTop->show();
  FQtSide->FClient->WatchExposures(FQtSide->FTop->windowHandle());
  // A form that appears becomes the active window and takes the keyboard, as on the original.
  FQtSide->FTop->activateWindow();
  // A window that appears is painted as a whole, like one that was resized.
  Invalidate();
}

void TForm::Close() {
  FQtSide->FTop->close();
}

QWidget* TForm::Window() const {
  return FQtSide->FTop.get();
}

QWidget* TForm::ClientWidget() const {
  return FQtSide->FClient;
}

void TForm::ApplyProperties(const TFormProperties& properties) {
  SetCaption(properties.Caption);
  FQtSide->FTop->setFont(FormFont(properties));
  FQtSide->FTop->move(properties.Left, properties.Top);
  FQtSide->FClient->ResizeSurface(properties.Width - 2 * FrameSide,
                                  properties.Height - FrameTop - FrameBottom);
  FQtSide->FTop->setFixedSize(FQtSide->FClient->size());
}

void TForm::Destroy() {
  if (FDestroyed) return;
  FDestroyed = true;
  Services().RunHandler(OnDestroy, this);
}
