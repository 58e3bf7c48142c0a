/*
 * Builds a form from one static description and routes its events to handlers that record what
 * they saw, then call the hook if a test has set one. The create and destroy hooks are globals, so
 * a test can set the create hook before MakeForm has given it a form. The VclTest fixture puts its
 * message sink in place before each test and takes it away last.
 */
#include "TestForm.h"

#include <gtest/gtest.h>

std::function<void(TTestForm&)> TestFormCreateHook;
std::function<void(TTestForm&)> TestFormDestroyHook;

void TTestForm::FormCreate(TObject*) {
  // Calling an empty std::function throws, so each hook is tested before its call.
  if (TestFormCreateHook) TestFormCreateHook(*this);
}

void TTestForm::FormDestroy(TObject*) {
  if (TestFormDestroyHook) TestFormDestroyHook(*this);
}

void TTestForm::FormPaint(TObject*) {
  ++Paints;
  if (OnPaintHook) OnPaintHook(*this);
}

void TTestForm::ScrollBar1Change(TObject*) {
  // Recorded before the hook runs, so the hook finds its own event at Changes.back().
  Changes.push_back(ScrollBar1->Position());
  if (OnChangeHook) OnChangeHook(*this);
}

void TTestForm::RadioGroup1Click(TObject*) {
  Clicks.push_back(RadioGroup1->ItemIndex());
  if (OnClickHook) OnClickHook(*this);
}

void TTestForm::Button1Click(TObject*) {
  ++ButtonClicks;
  if (OnButtonHook) OnButtonHook(*this);
}

const TFormDescription<TTestForm>& TestFormDescription() {
  // Built at the first call and kept until the program ends, so the returned reference stays valid
  // for later forms.
  static const TFormDescription<TTestForm> description{
      {180, 91, 333, 556, "Test form: Überblendungen", "MS Sans Serif", -11},
      &TTestForm::FormCreate,
      &TTestForm::FormDestroy,
      &TTestForm::FormPaint,
      {
          TLabelDescription<TTestForm>{
              &TTestForm::Label1, "Label1", {136, 48, 85, 13}, "Frametime (msec):"},
          TButtonDescription<TTestForm>{&TTestForm::Button1,
                                        "Button1",
                                        {16, 16, 75, 25},
                                        "Button1",
                                        0,
                                        &TTestForm::Button1Click},
          TScrollBarDescription<TTestForm>{&TTestForm::ScrollBar1,
                                           "ScrollBar1",
                                           {128, 64, 177, 16},
                                           0,
                                           128,
                                           0,
                                           1,
                                           26,
                                           1,
                                           &TTestForm::ScrollBar1Change},
          TRadioGroupDescription<TTestForm>{&TTestForm::RadioGroup1,
                                            "RadioGroup1",
                                            {136, 8, 177, 33},
                                            "RadioGroup1",
                                            3,
                                            {"Pixel", "DIBits", "DDraw"},
                                            0,
                                            2,
                                            &TTestForm::RadioGroup1Click},
      }};
  return description;
}

void VclTest::SetUp() {
  SetMessageSink(&Sink);
}

void VclTest::TearDown() {
  // Forms go first, while the sink and the destroy hook are still set; clearing the hooks earlier
  // would keep TestFormDestroyHook from seeing FormDestroy here.
  Application->DestroyForms();
  TestFormCreateHook = nullptr;
  TestFormDestroyHook = nullptr;
  SetMessageSink(nullptr);
}

// The form stays in Application's care until TearDown, so a test must not delete it.
TTestForm* VclTest::MakeForm() {
  TTestForm* form = nullptr;
  Application->CreateForm(form, TestFormDescription());
  return form;
}
