/*
 * Checks that a new caption reaches the Qt label and that the label then takes the width its text
 * needs, with its top left corner fixed.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "TestForm.h"

namespace {

class TLabelTest : public VclTest {};

TEST_F(TLabelTest, LabelShowsItsCaptionAndSizesItselfToIt) {
  TTestForm* form = MakeForm();
  auto* label = static_cast<QLabel*>(form->Label1->Widget());
  EXPECT_EQ(form->Label1->Caption(), "Frametime (msec):");
  // Read before SetCaption, which resizes the label and would lose the width to compare with.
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

}  // namespace
