#pragma once
// The app layer (src/app), the top of the house: the program's unit, TForm1 with its handlers and
// the three renderers, and its main. It may include vcl, ddraw, gdi, blend, clock and records (the
// display only through gdi's headers, JPEG files only through vcl's TJPEGImage). It never includes
// Qt or libjpeg. No layer includes it; only the frame benchmarks, which drive the real form, and
// the tests do.
//
// The main unit: the form TForm1 with its controls, state, handlers and the three renderers.
#include <cstdint>
#include <memory>
#include <string>

#include "DDraw.h"
#include "DDrawRecords.h"
#include "InterfaceRef.h"
#include "RenderMethods.h"
#include "TApplication.h"
#include "TBitmap.h"
#include "TButton.h"
#include "TForm.h"
#include "TLabel.h"
#include "TRadioGroup.h"
#include "TScrollBar.h"

class TForm1 : public TForm {
 public:
  // Where the blended picture is drawn, below the controls.
  static constexpr int PictureTop = 100;

  // Controls of the form description.
  TButton* bPic1ToPic2 = nullptr;
  TButton* bPic2ToPic1 = nullptr;
  TScrollBar* ScrollBar1 = nullptr;
  TRadioGroup* rSelect = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* lFrameTime = nullptr;

  // Handlers bound by the form description.
  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void FormPaint(TObject* Sender);
  void ScrollBar1Change(TObject* Sender);
  void rSelectClick(TObject* Sender);
  void bPic1ToPic2Click(TObject* Sender);
  void bPic2ToPic1Click(TObject* Sender);

  // Renderers: one frame each at FadeLevel.
  void RenderPixel();
  void RenderDIBits();
  void GetSetDDrawBits();

  // DirectDraw set-up, presentation and recovery.
  bool InitDirectDraw();
  void FreeDirectDraw();
  bool CreateSurfaces();
  bool RestoreSurfaces();

  // The method that the selected entry stands for; None when nothing is selected.
  TRenderMethod SelectedMethod() const;

  // The folder the pictures are loaded from instead of the executable's, when not empty (tests
  // and benchmarks). Defined beside the folder rule that reads it, which the program never links
  // (see FormPictureFolder).
  static std::string PictureFolderOverride;

  // State, in declaration order. Public so that tests and the frame benchmark can look at it.
  std::int32_t FadeLevel = 0;
  std::int32_t FadeStep = 0;
  std::unique_ptr<TBitmap> Pic1;
  std::unique_ptr<TBitmap> Pic2;
  std::unique_ptr<TBitmap> PicBlend;
  InterfaceRef<IDirectDraw2> DDraw2;
  InterfaceRef<IDirectDrawSurface> PrimarySurface;
  InterfaceRef<IDirectDrawClipper> Clipper;
  InterfaceRef<IDirectDrawSurface> Surface1;
  InterfaceRef<IDirectDrawSurface> Surface2;
  InterfaceRef<IDirectDrawSurface> SurfaceBlend;
  DDSURFACEDESC Desc1{};
  DDSURFACEDESC Desc2{};
  DDSURFACEDESC DescBlend{};

 private:
  void PaintDDraw();
  bool HasPictures() const;
  bool HasDDrawSurfaces() const;
  void RemoveMethodEntry(int index);
  int MethodEntryIndex(TRenderMethod method) const;
  void TagMethodEntries();
};

extern TForm1* Form1;

// The form description of TForm1, beside the unit.
const TFormDescription<TForm1>& Form1Description();

// Loads one JPEG file into a new bitmap that the caller owns.
std::unique_ptr<TBitmap> LoadJpegBitmap(const std::string& FileName);

// Lock and unlock one surface for a frame.
void* GetSafeDDBits(IDirectDrawSurface* Surface, DDSURFACEDESC Desc);
void SafeUnlockDDBits(IDirectDrawSurface* Surface);
