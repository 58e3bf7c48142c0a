// A small form for the end-to-end test of the component library: it draws a known pattern at client
// position (0, 100) from its paint handler, through the canvas, as the program draws its pictures.
#include <memory>

#include "FormDescription.h"
#include "Gdi.h"
#include "TApplication.h"
#include "TBitmap.h"

namespace {

constexpr int PatternWidth = 64;
constexpr int PatternHeight = 32;

class TPatternForm : public TForm {
 public:
  TLabel* Label1 = nullptr;

  void FormCreate(TObject*) {
    Pattern = std::make_unique<TBitmap>();
    Pattern->AdoptHandle(CreateBitmapStorage(PatternWidth, PatternHeight, 24));
    BitmapView view;
    GetBitmapView(Pattern->Handle(), &view);
    for (int y = 0; y < PatternHeight; ++y) {
      for (int x = 0; x < PatternWidth; ++x) {
        BYTE* pixel = view.Bits + y * view.Pitch + x * 3;
        pixel[0] = static_cast<BYTE>((x + y) * 3);  // blue
        pixel[1] = static_cast<BYTE>(y * 8);        // green
        pixel[2] = static_cast<BYTE>(x * 4);        // red
      }
    }
    SetClientHeight(100 + PatternHeight + 20);
  }
  void FormDestroy(TObject*) { Pattern.reset(); }
  void FormPaint(TObject*) { Canvas().Draw(0, 100, *Pattern); }

 private:
  std::unique_ptr<TBitmap> Pattern;
};

const TFormDescription<TPatternForm>& PatternFormDescription() {
  static const TFormDescription<TPatternForm> description{
      {40, 30, 333, 300, "VclE2E: Muster", "MS Sans Serif", -11},
      &TPatternForm::FormCreate,
      &TPatternForm::FormDestroy,
      &TPatternForm::FormPaint,
      {TLabelDescription<TPatternForm>{
          &TPatternForm::Label1, "Label1", {16, 16, 120, 13}, "Muster unten"}}};
  return description;
}

}  // namespace

int main() {
  Application->Initialize();
  TPatternForm* form = nullptr;
  Application->CreateForm(form, PatternFormDescription());
  Application->Run();
  return 0;
}
