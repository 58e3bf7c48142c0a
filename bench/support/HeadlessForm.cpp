/*
 * Brings up the application and its real form without a visible screen, with message boxes going
 * to a recording sink, and takes them down again in the destructor. It also makes the patterned
 * 24-bit pictures that benchmarks put into the form.
 */
#include "HeadlessForm.h"

#include <cstdlib>

#include "Display.h"
#include "Gdi.h"
#include "LumarisU.h"
#include "TApplication.h"
#include "TBitmap.h"

HeadlessForm::HeadlessForm(PixelFormat format, int screenWidth, int screenHeight, bool show) {
  // The last argument, 0, leaves a platform already set in the environment as it is.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Display::Install(format, screenWidth, screenHeight);
  Application->Initialize();
  // The sink is in place before the form is created, so messages raised during creation are
  // recorded too.
  PreviousSink = SetMessageSink(&Sink);
  TForm1::PictureFolderOverride = "/nonexistent-lumaris-pictures/";
  Application->CreateForm(Form1, Form1Description());
  if (show) {
    Form1->Show();
    Application->ProcessMessages();
  }
}

HeadlessForm::~HeadlessForm() {
  // The forms go first, while Sink can still take their messages; the previous sink returns before
  // Sink itself is destroyed.
  Application->DestroyForms();
  SetMessageSink(PreviousSink);
}

std::unique_ptr<TBitmap> MakePicture(int width, int height, int seed) {
  HBITMAP handle = CreateBitmapStorage(width, height, 24);
  BitmapView view;
  GetBitmapView(handle, &view);
  for (int y = 0; y < height; ++y) {
    BYTE* row = view.Bits + y * view.Pitch;
    for (int x = 0; x < width; ++x) {
      // The casts keep the low byte, so the pattern wraps: x = 100, y = 0 and seed 3 give 300,
      // stored as 44.
      row[3 * x] = static_cast<BYTE>(x * seed + y);
      row[3 * x + 1] = static_cast<BYTE>(y * seed - x);
      row[3 * x + 2] = static_cast<BYTE>((x ^ y) * seed);
    }
  }
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->AdoptHandle(handle);
  return bitmap;
}
