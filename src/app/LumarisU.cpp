// The main form: creation, the method list, frame and paint dispatch, the animation loops and
// destruction. The renderers live in files of their own.
#include "LumarisU.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "ProgramFolder.h"
#include "TApplication.h"

TForm1* Form1 = nullptr;

namespace {

constexpr int FadeMaximum = 128;
constexpr int FadePageStep = 26;

}  // namespace

void TForm1::FormCreate(TObject* /*Sender*/) {
  TagMethodEntries();
  FadeStep = 1;
  const std::optional<std::string> folder = FormPictureFolder();
  // An error from here on ends the handler; the window opens with what was reached.
  Pic1 = LoadJpegBitmap(PictureFileName(folder, "Velkora1.jpg"));
  Pic2 = LoadJpegBitmap(PictureFileName(folder, "k&t.jpg"));
  // The field is set only once the copy is whole, so a failed copy leaves no half-made bitmap.
  auto blend = std::make_unique<TBitmap>();
  blend->Assign(*Pic1);
  PicBlend = std::move(blend);
  SetClientHeight(Pic1->Height() + PictureTop);
  // The values the scroll bar already has: no change notification, no frame.
  ScrollBar1->SetPosition(0);
  ScrollBar1->SetMax(FadeMaximum);
  ScrollBar1->SetLargeChange(FadePageStep);
  rSelect->SetItemIndex(MethodEntryIndex(TRenderMethod::DIBits));
  rSelectClick(this);
  if (!InitDirectDraw()) RemoveMethodEntry(MethodEntryIndex(TRenderMethod::DDraw));
}

void TForm1::FormDestroy(TObject* /*Sender*/) {
  Pic1.reset();
  Pic2.reset();
  PicBlend.reset();
  FreeDirectDraw();
}

void TForm1::FormPaint(TObject* /*Sender*/) {
  const TRenderMethodEntry* method = RenderMethodOf(SelectedMethod());
  if (!method) return;
  switch (method->Result) {
    case TMethodResult::BlendBitmap:
      if (PicBlend) Canvas().Draw(0, PictureTop, *PicBlend);
      break;
    case TMethodResult::BlendSurface:
      PaintDDraw();
      break;
  }
}

void TForm1::ScrollBar1Change(TObject* /*Sender*/) {
  FadeLevel = ScrollBar1->Position();
  // Without both pictures and the blend bitmap there is nothing to blend; the loading error was
  // shown already, so a frame then does nothing at all.
  if (!HasPictures()) return;
  if (const TRenderMethodEntry* method = RenderMethodOf(SelectedMethod()))
    (this->*method->Render)();
}

void TForm1::rSelectClick(TObject* /*Sender*/) {
  bPic1ToPic2->SetEnabled(SelectedMethod() != TRenderMethod::Pixel);
  bPic2ToPic1->SetEnabled(bPic1ToPic2->Enabled());
  Invalidate();
}

// Both loops read the position anew at every step, so whatever ran while messages were dispatched
// (the user's scrolling, the other animation) takes effect; the comparisons are signed.
void TForm1::bPic1ToPic2Click(TObject* /*Sender*/) {
  for (;;) {
    const int position = ScrollBar1->Position();
    if (position >= ScrollBar1->Max()) return;
    ScrollBar1->SetPosition(position + FadeStep);
    Application->ProcessMessages();
  }
}

void TForm1::bPic2ToPic1Click(TObject* /*Sender*/) {
  for (;;) {
    const int position = ScrollBar1->Position();
    if (position <= ScrollBar1->Min()) return;
    ScrollBar1->SetPosition(position - FadeStep);
    Application->ProcessMessages();
  }
}

TRenderMethod TForm1::SelectedMethod() const {
  const int index = rSelect->ItemIndex();
  TRadioGroupItems& items = rSelect->Items();
  if (index < 0 || index >= items.Count()) return TRenderMethod::None;
  return static_cast<TRenderMethod>(items.Objects(index));
}

bool TForm1::HasPictures() const {
  return Pic1 && Pic2 && PicBlend;
}

bool TForm1::HasDDrawSurfaces() const {
  return Surface1 && Surface2 && SurfaceBlend;
}

// The list starts as designed, in the order of RenderMethods; from here on every entry carries the
// method it stands for, wherever removals move it.
void TForm1::TagMethodEntries() {
  TRadioGroupItems& items = rSelect->Items();
  const auto& methods = RenderMethods();
  for (int index = 0; index < items.Count() && index < static_cast<int>(methods.size()); ++index) {
    items.SetObject(index, static_cast<std::intptr_t>(methods[index].Method));
  }
}

int TForm1::MethodEntryIndex(TRenderMethod method) const {
  TRadioGroupItems& items = rSelect->Items();
  for (int index = 0; index < items.Count(); ++index) {
    if (items.Objects(index) == static_cast<std::intptr_t>(method)) return index;
  }
  return -1;
}

// The selected method stays selected wherever the removal moves its entry. When the removed entry
// was the selected one, the selection falls back to "Pixel" as a user's choice would, buttons
// included.
void TForm1::RemoveMethodEntry(int index) {
  TRadioGroupItems& items = rSelect->Items();
  if (index < 0 || index >= items.Count()) return;
  const TRenderMethod selected = SelectedMethod();
  items.Delete(index);
  if (SelectedMethod() == selected) return;
  const int entry = selected == TRenderMethod::None ? -1 : MethodEntryIndex(selected);
  rSelect->SetItemIndex(entry >= 0 ? entry : MethodEntryIndex(TRenderMethod::Pixel));
  rSelectClick(this);
}
