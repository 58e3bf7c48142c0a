/*
 * Drives a label and a button of the test form and compares what the form's controls report with
 * what their Qt widgets hold. Widget() gives the Qt object behind a control, so the tests can
 * click it or read its text as a user would see it.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "Exception.h"
#include "TestForm.h"

namespace {

class StdCtrlsTest : public VclTest {};

TEST_F(StdCtrlsTest, LabelShowsItsCaptionAndSizesItselfToIt) {
  TTestForm* form = MakeForm();
  auto* label = static_cast<QLabel*>(form->Label1->Widget());
  EXPECT_EQ(form->Label1->Caption(), "Frametime (msec):");
  // Read before SetCaption, which resizes the label; the width for "12" is compared with this one.
  const int designedWidth = form->Label1->Bounds().Width;
  form->Label1->SetCaption("12");
  EXPECT_EQ(label->text(), QStringLiteral("12"));
  const TBounds bounds = form->Label1->Bounds();
  EXPECT_EQ(bounds.Left, 136) << "the designed corner stays";
  EXPECT_EQ(bounds.Top, 48);
  EXPECT_EQ(bounds.Width, label->sizeHint().width());
  EXPECT_LT(bounds.Width, designedWidth) << "a shorter text gives a narrower label";
  EXPECT_EQ(label->parentWidget(), form->ClientWidget());
}

TEST_F(StdCtrlsTest, ButtonClickRunsTheHandler) {
  TTestForm* form = MakeForm();
  form->Show();
  auto* button = static_cast<QPushButton*>(form->Button1->Widget());
  EXPECT_EQ(button->text(), QStringLiteral("Button1"));
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(form->ButtonClicks, 1);
  form->Button1->SetEnabled(false);
  EXPECT_FALSE(form->Button1->Enabled());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(form->ButtonClicks, 1) << "a disabled button ignores clicks";
}

TEST_F(StdCtrlsTest, ButtonHandlerErrorGoesToTheDefaultHandler) {
  TTestForm* form = MakeForm();
  // The exception must be caught before it can leave click() and unwind through Qt. It arrives in
  // Sink as a stop message, with a full stop added to its text.
  form->OnButtonHook = [](TTestForm&) { throw Exception("Animation stopped"); };
  static_cast<QPushButton*>(form->Button1->Widget())->click();
  ASSERT_EQ(Sink.Messages.size(), 1u);
  EXPECT_EQ(Sink.Messages[0].Text, "Animation stopped.");
  EXPECT_EQ(Sink.Messages[0].Icon, TMessageIcon::Stop);
}

}  // namespace
