// The form description: the window and its controls as designed.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <string>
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
    // The form's font of 11 pixels at 96 dpi, which every control shows its text in.
    EXPECT_EQ(controls[index]->Widget()->font().pointSize(), 8) << c.Name;
  }
  EXPECT_EQ(form.rSelect->Columns(), 3);
}

// Tab walks the controls that take the focus in the order they were designed in, the radio
// group's entries counting as the group, and comes back round.
TEST_F(LumarisFormTest, TabWalksTheControlsInTheirDesignedOrder) {
  CreateFormWithPictures();
  TForm1& form = Form();
  const TControl* controls[] = {form.Label1,      form.lFrameTime, form.bPic1ToPic2,
                                form.bPic2ToPic1, form.ScrollBar1, form.rSelect};
  QWidget* window = form.bPic1ToPic2->Widget()->window();
  const auto focused = [&]() -> std::string {
    const QWidget* widget = window->focusWidget();
    for (const TControl* control : controls) {
      if (widget == control->Widget() || control->Widget()->isAncestorOf(widget)) {
        return control->Name();
      }
    }
    return "no control";
  };
  form.bPic1ToPic2->Widget()->setFocus(Qt::TabFocusReason);
  std::vector<std::string> walk{focused()};
  for (int step = 0; step < 12 && (walk.size() == 1 || walk.back() != walk.front()); ++step) {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(window->focusWidget(), &tab);
    if (focused() != walk.back()) walk.push_back(focused());
  }
  EXPECT_EQ(walk, (std::vector<std::string>{"bPic1ToPic2", "bPic2ToPic1", "ScrollBar1", "rSelect",
                                            "bPic1ToPic2"}));
}

}  // namespace
