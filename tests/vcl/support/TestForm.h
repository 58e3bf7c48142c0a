#pragma once
// A small form with one control of each kind, whose handlers record what they saw and call hooks
// that the tests set.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FormDescription.h"
#include "MessageSink.h"
#include "RecordingMessageSink.h"
#include "TApplication.h"
#include "TForm.h"

class TTestForm : public TForm {
 public:
  TLabel* Label1 = nullptr;
  TButton* Button1 = nullptr;
  TScrollBar* ScrollBar1 = nullptr;
  TRadioGroup* RadioGroup1 = nullptr;

  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void FormPaint(TObject* Sender);
  void ScrollBar1Change(TObject* Sender);
  void RadioGroup1Click(TObject* Sender);
  void Button1Click(TObject* Sender);

  std::vector<int> Changes;  // the position seen by each change notification
  std::vector<int> Clicks;   // the selection seen by each click notification
  int Paints = 0;
  int ButtonClicks = 0;
  std::function<void(TTestForm&)> OnChangeHook;
  std::function<void(TTestForm&)> OnClickHook;
  std::function<void(TTestForm&)> OnPaintHook;
  std::function<void(TTestForm&)> OnButtonHook;
};

const TFormDescription<TTestForm>& TestFormDescription();

// Runs inside FormCreate of the next form made, and in FormDestroy.
extern std::function<void(TTestForm&)> TestFormCreateHook;
extern std::function<void(TTestForm&)> TestFormDestroyHook;

// Every test starts with a recording message sink and leaves no form behind.
class VclTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  TTestForm* MakeForm();
  RecordingMessageSink Sink;
};
