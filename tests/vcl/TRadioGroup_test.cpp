/*
 * Tests a group of radio buttons against its list of entries, its selected index and the clicks it
 * reports. The fixture shows a fresh form for each test, and ExpectShown compares the real Qt
 * buttons with the group's own state after a change. Selections come from code or from simulated
 * input, and Form->Clicks records the index with each notification. The difference matters most
 * for errors: from code they reach the caller, from a user's click they end in a message box.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTest>

#include "Exception.h"
#include "TestForm.h"

namespace {

// Returns the buttons in the order of the entries. The group fills its columns from top to bottom,
// so sorting by x and then by y restores that order, whatever order findChildren gives. isHidden
// is true only for buttons hidden themselves, so the state of the parent window plays no part.
std::vector<QRadioButton*> VisibleButtons(TRadioGroup* group) {
  std::vector<QRadioButton*> buttons;
  for (auto* button : group->Widget()->findChildren<QRadioButton*>()) {
    if (!button->isHidden()) buttons.push_back(button);
  }
  std::sort(buttons.begin(), buttons.end(), [](QRadioButton* a, QRadioButton* b) {
    return a->x() != b->x() ? a->x() < b->x() : a->y() < b->y();
  });
  return buttons;
}

std::vector<std::string> EntriesOf(TRadioGroup* group) {
  std::vector<std::string> entries;
  for (int i = 0; i < group->Items().Count(); ++i) entries.push_back(group->Items().Strings(i));
  return entries;
}

class RadioGroupTest : public VclTest {
 protected:
  void SetUp() override {
    VclTest::SetUp();
    Form = MakeForm();
    Form->Show();
    Group = Form->RadioGroup1;
  }
  // The buttons show the entries in order, with exactly the selected one checked.
  void ExpectShown(const std::string& where) {
    const auto buttons = VisibleButtons(Group);
    // Guards the indexing below. A failed ASSERT leaves only this helper, and the calling test
    // goes on.
    ASSERT_EQ(static_cast<int>(buttons.size()), Group->Items().Count()) << where;
    for (int i = 0; i < Group->Items().Count(); ++i) {
      EXPECT_EQ(buttons[i]->text().toStdString(), Group->Items().Strings(i)) << where << " #" << i;
      EXPECT_EQ(buttons[i]->isChecked(), i == Group->ItemIndex()) << where << " #" << i;
    }
  }
  TTestForm* Form = nullptr;
  TRadioGroup* Group = nullptr;
};

TEST_F(RadioGroupTest, DesignedEntriesSitInOneRowOfThreeColumns) {
  EXPECT_EQ(EntriesOf(Group), (std::vector<std::string>{"Pixel", "DIBits", "DDraw"}));
  EXPECT_EQ(Group->ItemIndex(), 0);
  EXPECT_EQ(Group->Caption(), "RadioGroup1");
  EXPECT_EQ(Group->Columns(), 3);
  const auto buttons = VisibleButtons(Group);
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[0]->y(), buttons[1]->y());
  EXPECT_EQ(buttons[1]->y(), buttons[2]->y());
  EXPECT_LT(buttons[0]->x(), buttons[1]->x());
  EXPECT_LT(buttons[1]->x(), buttons[2]->x());
  EXPECT_TRUE(Form->Clicks.empty());
  ExpectShown("designed");
}

TEST_F(RadioGroupTest, ColumnsFillTopToBottom) {
  // Five entries over three columns make two rows, rounded up, so the last column is only partly
  // filled.
  Group->Items().Add("Four");
  Group->Items().Add("Five");
  const auto buttons = VisibleButtons(Group);  // sorted by column, then row
  ASSERT_EQ(buttons.size(), 5u);
  // Two entries per column: 0 and 1 in the first, 2 and 3 in the second, 4 in the third.
  const std::vector<std::string> order{"Pixel", "DIBits", "DDraw", "Four", "Five"};
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(buttons[i]->text().toStdString(), order[i]) << "place " << i;
  }
  EXPECT_LT(buttons[0]->y(), buttons[1]->y());
  EXPECT_EQ(buttons[0]->x(), buttons[1]->x());
}

TEST_F(RadioGroupTest, SelectionFromCode) {
  struct Case {
    int Start;
    int Set;
    int Result;
    std::vector<int> Clicks;
  };
  // An index past the end is clamped to the last entry: from 0, setting 7 selects 2 and notifies
  // with 2, while from 2 it changes nothing and stays silent. Setting -1 clears the selection,
  // also without a notification.
  const Case cases[] = {
      {0, 1, 1, {1}},  {1, 1, 1, {}}, {1, -1, -1, {}},
      {-1, 2, 2, {2}}, {2, 7, 2, {}}, {0, 7, 2, {2}},
  };
  for (const Case& c : cases) {
    Group->SetItemIndex(c.Start);
    // Selecting the start entry may itself notify, so the record is emptied only afterwards.
    Form->Clicks.clear();
    Group->SetItemIndex(c.Set);
    const std::string where = "from " + std::to_string(c.Start) + " set " + std::to_string(c.Set);
    EXPECT_EQ(Group->ItemIndex(), c.Result) << where;
    EXPECT_EQ(Form->Clicks, c.Clicks) << where;
    ExpectShown(where);
  }
}

TEST_F(RadioGroupTest, ErrorOfASelectionFromCodeReachesTheCaller) {
  Form->OnClickHook = [](TTestForm&) { throw Exception("No"); };
  EXPECT_THROW(Group->SetItemIndex(2), Exception);
  // The selection is made before the handler runs and is not undone when the handler throws.
  EXPECT_EQ(Group->ItemIndex(), 2);
  EXPECT_TRUE(Sink.Messages().empty());
}

TEST_F(RadioGroupTest, Removal) {
  struct Case {
    int Selected;
    int Removed;
    std::vector<std::string> Entries;
    int Result;
  };
  const Case cases[] = {
      {1, 0, {"DIBits", "DDraw"}, 1},  // before the selection: "DDraw" moves under it
      {1, 1, {"Pixel", "DDraw"}, 1},   // the selected one: the next moves up into its place
      {1, 2, {"Pixel", "DIBits"}, 1},  // behind the selection
      {2, 2, {"Pixel", "DIBits"}, 1},  // the last one while selected: the new last one
      {0, 2, {"Pixel", "DIBits"}, 0}, {-1, 0, {"DIBits", "DDraw"}, -1},
  };
  for (const Case& c : cases) {
    Form->Clicks.clear();
    while (Group->Items().Count() > 0) Group->Items().Delete(0);
    // Refills the emptied group so that each case starts from the same three entries, whatever the
    // previous one removed.
    for (const char* entry : {"Pixel", "DIBits", "DDraw"}) Group->Items().Add(entry);
    Group->SetItemIndex(c.Selected);
    Form->Clicks.clear();
    Group->Items().Delete(c.Removed);
    const std::string where =
        "selected " + std::to_string(c.Selected) + ", removed " + std::to_string(c.Removed);
    EXPECT_EQ(EntriesOf(Group), c.Entries) << where;
    EXPECT_EQ(Group->ItemIndex(), c.Result) << where;
    EXPECT_TRUE(Form->Clicks.empty()) << where << ": removing notifies nothing";
    ExpectShown(where);
  }
}

TEST_F(RadioGroupTest, RemovingTheOnlyEntryLeavesNoSelection) {
  // Entry 0 stays selected while the ones behind it go; the last removal then leaves nothing to
  // select.
  Group->Items().Delete(2);
  Group->Items().Delete(1);
  Group->Items().Delete(0);
  EXPECT_EQ(Group->ItemIndex(), -1);
  EXPECT_EQ(Group->Items().Count(), 0);
  EXPECT_TRUE(Form->Clicks.empty());
  EXPECT_THROW(Group->Items().Delete(0), Exception);
}

TEST_F(RadioGroupTest, TagsMoveWithTheirEntries) {
  // The tags become 100, 101 and 102. After entry 0 is removed, 101 and 102 move down to places 0
  // and 1, and the new entry's 7 lands in place 2. Index 3 equals the count and is out of range.
  for (int i = 0; i < 3; ++i) Group->Items().SetObject(i, 100 + i);
  Group->Items().Delete(0);
  EXPECT_EQ(Group->Items().Objects(0), 101);
  EXPECT_EQ(Group->Items().Objects(1), 102);
  Group->Items().Add("Extra", 7);
  EXPECT_EQ(Group->Items().Objects(2), 7);
  EXPECT_THROW(Group->Items().Objects(3), Exception);
}

TEST_F(RadioGroupTest, UserClicks) {
  auto buttons = VisibleButtons(Group);
  buttons[2]->click();
  EXPECT_EQ(Group->ItemIndex(), 2);
  EXPECT_EQ(Form->Clicks, std::vector<int>{2}) << "a click on another entry notifies once";
  ExpectShown("after a click on DDraw");
  // Qt emits clicked() for a button that is already checked too, yet the group must not report it
  // as a new choice.
  buttons[2]->click();
  EXPECT_EQ(Form->Clicks, std::vector<int>{2}) << "a click on the selected entry does nothing";
  ExpectShown("after a second click on DDraw");
  buttons[0]->click();
  EXPECT_EQ(Form->Clicks, (std::vector<int>{2, 0}));
  ExpectShown("after a click on Pixel");
}

// The group is one stop of the Tab key, on its checked entry, whichever way it was checked: Tab
// from the control before it and Shift+Tab from the one after it land there, and the next Tab
// leaves the group.
TEST_F(RadioGroupTest, TabLandsOnTheCheckedEntry) {
  QWidget* window = Group->Widget()->window();
  // Sends the key straight to the window's focus widget and returns the widget that has the focus
  // afterwards. sendEvent is synchronous, so no waiting is needed.
  const auto press = [&](int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(window->focusWidget(), &event);
    return window->focusWidget();
  };
  const auto expectTabStop = [&](const std::string& where) {
    const auto buttons = VisibleButtons(Group);
    // Needs a selection: an ItemIndex of -1 would index outside the vector.
    QWidget* checked = buttons[Group->ItemIndex()];
    // Gives each round the same starting point. The Tab order checked here runs from the scroll
    // bar through the group to Button1.
    Form->ScrollBar1->Widget()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(press(Qt::Key_Tab), checked) << where << ": Tab from the scroll bar";
    EXPECT_EQ(press(Qt::Key_Tab), Form->Button1->Widget()) << where << ": Tab out of the group";
    EXPECT_EQ(press(Qt::Key_Backtab), checked) << where << ": Shift+Tab from the button";
  };
  expectTabStop("the designed entry");
  Group->SetItemIndex(2);
  expectTabStop("DDraw from code");
  VisibleButtons(Group)[0]->click();
  expectTabStop("a click on Pixel");
  VisibleButtons(Group)[1]->click();
  expectTabStop("a click on DIBits");
  // The arrow keys still reach the entries that are no stop of the Tab key, and check them; Qt
  // moves between them only in the active window.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  // The last round ended with Shift+Tab on the checked entry, DIBits at index 1, so the Right
  // arrow moves on to index 2 and selects it.
  EXPECT_EQ(press(Qt::Key_Right), VisibleButtons(Group)[2]);
  EXPECT_EQ(Group->ItemIndex(), 2);
  expectTabStop("the Right arrow onto DDraw");
}

TEST_F(RadioGroupTest, ErrorOfAUserClickGoesToTheDefaultHandler) {
  Form->OnClickHook = [](TTestForm&) { throw Exception("Surface lost (restore)"); };
  VisibleButtons(Group)[1]->click();
  // The error is shown after the selection has changed, so the clicked entry stays selected.
  EXPECT_EQ(Group->ItemIndex(), 1);
  ASSERT_EQ(Sink.Messages().size(), 1u);
  EXPECT_EQ(Sink.Messages()[0].Icon, TMessageIcon::Stop);
  EXPECT_EQ(Sink.Messages()[0].Text, "Surface lost (restore)") << "')' gets no full stop";
}

TEST_F(RadioGroupTest, AClickHandlerMayRemoveEntries) {
  // Removes the very entry whose click is still being handled. Index 2 was selected and last, so
  // the selection falls back to 1. If the removal notified, this handler would run again and ask
  // for an entry 2 that no longer exists.
  Form->OnClickHook = [](TTestForm& form) { form.RadioGroup1->Items().Delete(2); };
  VisibleButtons(Group)[2]->click();
  EXPECT_EQ(EntriesOf(Group), (std::vector<std::string>{"Pixel", "DIBits"}));
  EXPECT_EQ(Group->ItemIndex(), 1);
  ExpectShown("after the handler removed the clicked entry");
}

}  // namespace
