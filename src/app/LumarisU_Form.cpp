// The form description of TForm1: the window and its controls as designed, in creation order.
#include "FormDescription.h"
#include "LumarisU.h"
#include "RenderMethods.h"

// The description holds pointers to members, not controls, so it needs no form to exist; each
// control's entry pairs the TForm1 field with its name, rectangle, text and handler. Rectangles
// are left, top, width and height. The lowest control, bPic2ToPic1, ends at 56 + 25 = 81, which
// keeps it above the picture at PictureTop = 100; a control moved lower must respect that limit.
const TFormDescription<TForm1>& Form1Description() {
  using F = TForm1;
  // Built once, on the first call. Its initialiser calls RenderMethodNames(), which builds the
  // method table on demand, so the two source files need no particular order of static
  // initialisation. The radio group's texts therefore follow the table's order, and ItemIndex 0
  // selects "Pixel". The caption "lFrameTime" is only a starting text: RenderPixel and
  // RenderDIBits replace it with the elapsed milliseconds.
  static const TFormDescription<TForm1> description{
      .Form = {.Left = 180,
               .Top = 91,
               .Width = 333,
               .Height = 556,
               .Caption = "Lumaris2: Überblendungen",
               .FontName = "MS Sans Serif",
               .FontHeight = -11},
      .OnCreate = &F::FormCreate,
      .OnDestroy = &F::FormDestroy,
      .OnPaint = &F::FormPaint,
      .Controls = {
          TLabelDescription<F>{&F::Label1, "Label1", {136, 48, 85, 13}, "Frametime (msec):"},
          TLabelDescription<F>{&F::lFrameTime, "lFrameTime", {232, 48, 54, 13}, "lFrameTime"},
          TButtonDescription<F>{&F::bPic1ToPic2,
                                "bPic1ToPic2",
                                {16, 16, 75, 25},
                                "bPic1ToPic2",
                                0,
                                &F::bPic1ToPic2Click},
          TButtonDescription<F>{&F::bPic2ToPic1,
                                "bPic2ToPic1",
                                {16, 56, 75, 25},
                                "bPic2ToPic1",
                                1,
                                &F::bPic2ToPic1Click},
          TScrollBarDescription<F>{&F::ScrollBar1,
                                   "ScrollBar1",
                                   {128, 64, 177, 16},
                                   /*Min*/ 0,
                                   /*Max*/ 128,
                                   /*Position*/ 0,
                                   /*SmallChange*/ 1,
                                   /*LargeChange*/ 1,
                                   /*TabOrder*/ 2,
                                   &F::ScrollBar1Change},
          TRadioGroupDescription<F>{&F::rSelect,
                                    "rSelect",
                                    {136, 8, 177, 33},
                                    "rSelect",
                                    /*Columns*/ 3,
                                    RenderMethodNames(),
                                    /*ItemIndex*/ 0,
                                    /*TabOrder*/ 3,
                                    &F::rSelectClick},
      }};
  return description;
}
