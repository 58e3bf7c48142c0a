// The form description: the window and its controls as designed.
#include <string>
#include <variant>
#include <vector>

#include "LumarisFixture.h"

namespace {

struct ControlCase {
  const char* Name;
  TBounds Bounds;
  std::string Text;  // as shown
  std::string Expected;
};

TEST_F(LumarisFormTest, ControlsStandWhereTheyWereDesigned) {
  CreateFormWithPictures();
  TForm1& form = Form();
  EXPECT_EQ(form.Caption(), "Lumaris2: Überblendungen");
  EXPECT_EQ(form.Left(), 180);
  EXPECT_EQ(form.Top(), 91);
  EXPECT_EQ(form.Width(), 333);

  const ControlCase cases[] = {
      {"Label1", {136, 48, 85, 13}, form.Label1->Caption(), "Frametime (msec):"},
      {"lFrameTime", {232, 48, 54, 13}, form.lFrameTime->Caption(), "lFrameTime"},
      {"bPic1ToPic2", {16, 16, 75, 25}, form.bPic1ToPic2->Caption(), "bPic1ToPic2"},
      {"bPic2ToPic1", {16, 56, 75, 25}, form.bPic2ToPic1->Caption(), "bPic2ToPic1"},
      {"ScrollBar1", {128, 64, 177, 16}, "", ""},
      {"rSelect", {136, 8, 177, 33}, form.rSelect->Caption(), "rSelect"},
  };
  const TControl* controls[] = {form.Label1,      form.lFrameTime, form.bPic1ToPic2,
                                form.bPic2ToPic1, form.ScrollBar1, form.rSelect};
  for (int index = 0; index < 6; ++index) {
    const ControlCase& c = cases[index];
    ASSERT_NE(controls[index], nullptr) << c.Name;
    EXPECT_EQ(controls[index]->Name(), c.Name);
    const TBounds bounds = controls[index]->Bounds();
    EXPECT_EQ(bounds.Left, c.Bounds.Left) << c.Name;
    EXPECT_EQ(bounds.Top, c.Bounds.Top) << c.Name;
    // Labels size themselves to their text, as the original's labels do; the rest keep their
    // designed size.
    if (index >= 2) {
      EXPECT_EQ(bounds.Width, c.Bounds.Width) << c.Name;
      EXPECT_EQ(bounds.Height, c.Bounds.Height) << c.Name;
    }
    EXPECT_EQ(c.Text, c.Expected) << c.Name;
  }
  EXPECT_EQ(form.rSelect->Columns(), 3);
}

TEST(Form1DescriptionTest, BindsTheHandlersAndListsTheControlsInCreationOrder) {
  const TFormDescription<TForm1>& description = Form1Description();
  EXPECT_EQ(description.Form.Height, 556);
  EXPECT_EQ(description.Form.FontName, "MS Sans Serif");
  EXPECT_EQ(description.Form.FontHeight, -11);
  EXPECT_EQ(description.OnCreate, &TForm1::FormCreate);
  EXPECT_EQ(description.OnDestroy, &TForm1::FormDestroy);
  EXPECT_EQ(description.OnPaint, &TForm1::FormPaint);
  const char* order[] = {"Label1",      "lFrameTime", "bPic1ToPic2",
                         "bPic2ToPic1", "ScrollBar1", "rSelect"};
  ASSERT_EQ(description.Controls.size(), 6u);
  for (std::size_t index = 0; index < 6; ++index) {
    const std::string name =
        std::visit([](const auto& control) { return control.Name; }, description.Controls[index]);
    EXPECT_EQ(name, order[index]) << "control " << index;
  }
  const auto& bar = std::get<TScrollBarDescription<TForm1>>(description.Controls[4]);
  EXPECT_EQ(bar.Min, 0);
  EXPECT_EQ(bar.Max, 128);
  EXPECT_EQ(bar.Position, 0);
  EXPECT_EQ(bar.SmallChange, 1);
  EXPECT_EQ(bar.LargeChange, 1);
  EXPECT_EQ(bar.TabOrder, 2);
  EXPECT_EQ(bar.OnChange, &TForm1::ScrollBar1Change);
  const auto& list = std::get<TRadioGroupDescription<TForm1>>(description.Controls[5]);
  EXPECT_EQ(list.Items, (std::vector<std::string>{"Pixel", "DIBits", "DDraw"}));
  EXPECT_EQ(list.ItemIndex, 0);
  EXPECT_EQ(list.TabOrder, 3);
  EXPECT_EQ(list.OnClick, &TForm1::rSelectClick);
  const auto& up = std::get<TButtonDescription<TForm1>>(description.Controls[2]);
  const auto& down = std::get<TButtonDescription<TForm1>>(description.Controls[3]);
  EXPECT_EQ(up.TabOrder, 0);
  EXPECT_EQ(up.OnClick, &TForm1::bPic1ToPic2Click);
  EXPECT_EQ(down.TabOrder, 1);
  EXPECT_EQ(down.OnClick, &TForm1::bPic2ToPic1Click);
}

}  // namespace
