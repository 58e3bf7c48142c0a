/*
 * Checks that a mouse click on the button reaches the form's handler, that a disabled button stays
 * silent, and that a handler's error ends in a box.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "Exception.h"
#include "TestForm.h"

namespace {

class TButtonTest : public VclTest {};

TEST_F(TButtonTest, ButtonClickRunsTheHandler) {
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

TEST_F(TButtonTest, ButtonHandlerErrorGoesToTheDefaultHandler) {
  TTestForm* form = MakeForm();
  form->OnButtonHook = [](TTestForm&) { throw Exception("Animation stopped"); };
  // The exception must not escape from click(): Qt does not support exceptions thrown through its
  // signal and event code. It arrives in Sink instead.
  static_cast<QPushButton*>(form->Button1->Widget())->click();
  ASSERT_EQ(Sink.Messages().size(), 1u);
  EXPECT_EQ(Sink.Messages()[0].Text, "Animation stopped.");
  EXPECT_EQ(Sink.Messages()[0].Icon, TMessageIcon::Stop);
}

}  // namespace
