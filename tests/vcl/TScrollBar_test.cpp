/*
 * Tests a scroll bar's position, range and change notifications, and that the QScrollBar beneath
 * it stays in step. Positions are changed from code, by keys, by clicks and drags at computed
 * pixels, and by Qt's own setValue. Form->Changes collects the position of each notification, so a
 * test first sets its start, clears that record and then acts. The rule throughout is one
 * notification per real change, after clamping to the range. Errors in the handler reach the
 * caller from code, but become message boxes from user input.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeySequence>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>

#include "Exception.h"
#include "TestForm.h"

namespace {

QScrollBar* BarOf(TScrollBar* bar) {
  return static_cast<QScrollBar*>(bar->Widget());
}

// Asks the style where the thumb is, so that the mouse tests need no fixed pixels. The option is
// filled by hand because the bar's own initStyleOption is protected. initFrom has to come first,
// since it sets the state to which the horizontal flag is added.
QRect ThumbRect(QScrollBar* bar) {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.subControls = QStyle::SC_All;
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  option.upsideDown = false;
  option.state |= QStyle::State_Horizontal;
  return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                      bar);
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint position, Qt::MouseButtons buttons) {
  // In a move event no button causes the event, though one may be held; the held ones travel in
  // buttons. A release is the reverse: it names the left button, which buttons no longer contains.
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, position, widget->mapToGlobal(position), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

class ScrollBarTest : public VclTest {
 protected:
  void SetUp() override {
    VclTest::SetUp();
    Form = MakeForm();
    Form->Show();
    Bar = Form->ScrollBar1;
  }
  // Qt's own value always follows the position.
  void ExpectShown(const char* where) {
    EXPECT_EQ(BarOf(Bar)->value(), Bar->Position()) << where;
    EXPECT_EQ(BarOf(Bar)->sliderPosition(), Bar->Position()) << where;
  }
  TTestForm* Form = nullptr;
  TScrollBar* Bar = nullptr;
};

TEST_F(ScrollBarTest, DesignedValues) {
  EXPECT_EQ(Bar->Min(), 0);
  EXPECT_EQ(Bar->Max(), 128);
  EXPECT_EQ(Bar->Position(), 0);
  EXPECT_EQ(Bar->SmallChange(), 1);
  EXPECT_EQ(Bar->LargeChange(), 26);
  EXPECT_TRUE(Form->Changes.empty()) << "applying the description notifies nothing";
}

TEST_F(ScrollBarTest, SetPositionFromCode) {
  struct Case {
    int Start;
    int Set;
    std::vector<int> Notified;
    int Result;
  };
  // The value is clamped first and compared afterwards. From 10, setting -5 gives 0 and notifies
  // with 0; from 0 it also gives 0, which is no change and stays silent.
  const Case cases[] = {
      {0, 5, {5}, 5},       {5, 5, {}, 5},       {10, -5, {0}, 0},       {0, -5, {}, 0},
      {0, 200, {128}, 128}, {128, 200, {}, 128}, {128, 127, {127}, 127},
  };
  for (const Case& c : cases) {
    Bar->SetPosition(c.Start);
    Form->Changes.clear();
    // Lies outside the range 0 to 128, so it cannot be mistaken for a position seen by the
    // handler.
    int seenInside = -1;
    Form->OnChangeHook = [&](TTestForm& form) { seenInside = form.ScrollBar1->Position(); };
    Bar->SetPosition(c.Set);
    // The hook holds a reference to seenInside, which ends with this round. Left in place, it
    // would write through a dangling reference at the next SetPosition.
    Form->OnChangeHook = nullptr;
    const std::string where = "from " + std::to_string(c.Start) + " set " + std::to_string(c.Set);
    EXPECT_EQ(Form->Changes, c.Notified) << where;
    EXPECT_EQ(Bar->Position(), c.Result) << where;
    if (!c.Notified.empty()) {
      EXPECT_EQ(seenInside, c.Result) << where << ": inside the handler";
    }
    ExpectShown(where.c_str());
  }
}

TEST_F(ScrollBarTest, RangeChangesClampThePosition) {
  Bar->SetPosition(100);
  Form->Changes.clear();
  Bar->SetMax(128);
  EXPECT_TRUE(Form->Changes.empty());
  // The position of 100 no longer fits and is pulled down to 50, with one notification.
  Bar->SetMax(50);
  EXPECT_EQ(Form->Changes, std::vector<int>{50});
  // A minimum above the maximum pushes the maximum up with it: both become 60, and the position
  // follows from 50 to 60.
  Bar->SetMin(60);
  EXPECT_EQ(Form->Changes, (std::vector<int>{50, 60}));
  EXPECT_EQ(Bar->Max(), 60);
  ExpectShown("after the range changed");
}

TEST_F(ScrollBarTest, Keys) {
  struct Case {
    int Start;
    Qt::Key Key;
    int Result;
  };
  // Page keys move by the large change of 26: from 40 to 14 or 66. From 10 the result would be -16
  // and is clamped to 0; from 120 it would be 146 and stops at 128. Up acts like Left and Down
  // like Right. A key that cannot move the position notifies nothing.
  const Case cases[] = {
      {10, Qt::Key_Left, 9},        {10, Qt::Key_Up, 9},      {10, Qt::Key_Right, 11},
      {10, Qt::Key_Down, 11},       {40, Qt::Key_PageUp, 14}, {40, Qt::Key_PageDown, 66},
      {40, Qt::Key_Home, 0},        {40, Qt::Key_End, 128},   {10, Qt::Key_PageUp, 0},
      {120, Qt::Key_PageDown, 128}, {0, Qt::Key_Left, 0},     {128, Qt::Key_End, 128},
  };
  EXPECT_EQ(BarOf(Bar)->focusPolicy(), Qt::StrongFocus);
  for (const Case& c : cases) {
    Bar->SetPosition(c.Start);
    Form->Changes.clear();
    QTest::keyClick(BarOf(Bar), c.Key);
    const std::string where =
        "key " + QKeySequence(c.Key).toString().toStdString() + " from " + std::to_string(c.Start);
    EXPECT_EQ(Bar->Position(), c.Result) << where;
    const std::vector<int> expected =
        c.Result == c.Start ? std::vector<int>{} : std::vector<int>{c.Result};
    EXPECT_EQ(Form->Changes, expected) << where;
    ExpectShown(where.c_str());
  }
}

TEST_F(ScrollBarTest, ClicksIntoTheTrackMoveByThePageStep) {
  QScrollBar* bar = BarOf(Bar);
  Bar->SetPosition(40);
  Form->Changes.clear();
  const QRect thumb = ThumbRect(bar);
  const int y = bar->height() / 2;
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(thumb.right() + 8, y));
  EXPECT_EQ(Form->Changes, std::vector<int>{66}) << "right of the thumb";
  // The thumb has moved with the first click, so its rectangle is computed anew; 66 - 26 leads
  // back to 40.
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(ThumbRect(bar).left() - 8, y));
  EXPECT_EQ(Form->Changes, (std::vector<int>{66, 40})) << "left of the thumb";
  ExpectShown("after the clicks");
}

TEST_F(ScrollBarTest, ClicksIntoTheTrackAreClampedAtBothEnds) {
  QScrollBar* bar = BarOf(Bar);
  struct Case {
    int Start;
    bool RightOfTheThumb;
    std::vector<int> Notified;
    int Result;
  };
  // 103 + 26 is 129, just one past the end, and is clamped to 128, while 26 - 26 lands exactly on
  // 0. Both are edges of the clamping.
  const Case cases[] = {
      {120, true, {128}, 128},
      {10, false, {0}, 0},
      {103, true, {128}, 128},
      {26, false, {0}, 0},
  };
  for (const Case& c : cases) {
    Bar->SetPosition(c.Start);
    Form->Changes.clear();
    const QRect thumb = ThumbRect(bar);
    const int x = c.RightOfTheThumb ? thumb.right() + 4 : thumb.left() - 4;
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(x, bar->height() / 2));
    const std::string where = "from " + std::to_string(c.Start) +
                              (c.RightOfTheThumb ? ", right of the thumb" : ", left of the thumb");
    EXPECT_EQ(Form->Changes, c.Notified) << where;
    EXPECT_EQ(Bar->Position(), c.Result) << where;
    ExpectShown(where.c_str());
  }
}

TEST_F(ScrollBarTest, ArrowButtonsMoveByTheLineStep) {
  QScrollBar* bar = BarOf(Bar);
  Bar->SetPosition(40);
  Form->Changes.clear();
  const int y = bar->height() / 2;
  // These pixels lie within the arrow buttons at the two ends of the bar: two clicks on the right
  // arrow, then one on the left, give 41, 42 and 41.
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, y));
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, y));
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(3, y));
  EXPECT_EQ(Form->Changes, (std::vector<int>{41, 42, 41}));
  ExpectShown("after the arrows");
}

TEST_F(ScrollBarTest, ThumbDragNotifiesOncePerNewPosition) {
  QScrollBar* bar = BarOf(Bar);
  const QPoint start = ThumbRect(bar).center();
  SendMouse(bar, QEvent::MouseButtonPress, start, Qt::LeftButton);
  std::vector<int> positions;
  // Each offset is measured from the press, not from the previous motion. Repeated values are
  // motions that go nowhere, 200 pulls far to the right, and 60 comes back from there.
  for (int dx : {0, 1, 1, 3, 3, 10, 10, 40, 200, 200, 60}) {
    SendMouse(bar, QEvent::MouseMove, start + QPoint(dx, 0), Qt::LeftButton);
    if (positions.empty() || positions.back() != bar->sliderPosition()) {
      positions.push_back(bar->sliderPosition());
    }
  }
  const std::vector<int> beforeRelease = Form->Changes;
  SendMouse(bar, QEvent::MouseButtonRelease, start + QPoint(60, 0), Qt::NoButton);

  // The first motion has offset 0 and records the starting position 0, which is no change and so
  // has no notification to match.
  if (!positions.empty() && positions.front() == 0) positions.erase(positions.begin());
  EXPECT_EQ(Form->Changes, positions) << "one notification per motion with a new position";
  // Keeps the comparison above from passing on a drag that hardly moved the thumb.
  EXPECT_GE(Form->Changes.size(), 4u);
  EXPECT_EQ(Form->Changes, beforeRelease) << "the release adds nothing";
  EXPECT_EQ(Form->Changes.back(), Bar->Position());
  ExpectShown("after the drag");
}

// Qt sets the value itself on some paths that trigger no action, such as "Scroll here" of the
// bar's context menu; such a value is set like any other user input.
TEST_F(ScrollBarTest, ValuesThatQtSetsOnItsOwnNotifyOnce) {
  struct Case {
    int Start;
    int QtValue;
    std::vector<int> Notified;
    int Result;
  };
  const Case cases[] = {
      {0, 77, {77}, 77},
      {77, 77, {}, 77},
      {77, 500, {128}, 128},
      {10, -3, {0}, 0},
  };
  for (const Case& c : cases) {
    Bar->SetPosition(c.Start);
    Form->Changes.clear();
    // Goes past the wrapper straight to Qt, which clamps to its own range: 500 arrives as 128 and
    // -3 as 0.
    BarOf(Bar)->setValue(c.QtValue);
    const std::string where =
        "from " + std::to_string(c.Start) + ", Qt value " + std::to_string(c.QtValue);
    EXPECT_EQ(Form->Changes, c.Notified) << where;
    EXPECT_EQ(Bar->Position(), c.Result) << where;
    ExpectShown(where.c_str());
  }
}

TEST_F(ScrollBarTest, ErrorFromCodeReachesTheCaller) {
  Form->OnChangeHook = [](TTestForm&) { throw Exception("Frame failed"); };
  try {
    Bar->SetPosition(7);
    // Reached only if SetPosition returns normally, which would mean that the exception was
    // swallowed.
    ADD_FAILURE() << "the error did not reach the caller";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), "Frame failed");
  }
  EXPECT_EQ(Bar->Position(), 7) << "the position stays set";
  EXPECT_TRUE(Sink.Messages().empty());
}

TEST_F(ScrollBarTest, ErrorFromUserInputGoesToTheDefaultHandler) {
  Form->OnChangeHook = [](TTestForm&) { throw Exception("Frame failed"); };
  QTest::keyClick(BarOf(Bar), Qt::Key_Right);
  // The first error must not block later input: Right moves from 0 to 1, and Page Down adds 26 to
  // reach 27.
  QTest::keyClick(BarOf(Bar), Qt::Key_PageDown);
  ASSERT_EQ(Sink.Messages().size(), 2u);
  EXPECT_EQ(Sink.Messages()[0].Icon, TMessageIcon::Stop);
  EXPECT_EQ(Sink.Messages()[0].Title, Application->Title());
  EXPECT_EQ(Sink.Texts(), (std::vector<std::string>{"Frame failed.", "Frame failed."}));
  EXPECT_EQ(Bar->Position(), 27);
  ExpectShown("after the errors");
}

// A box that stays open a while, as a person takes to read it; like a modal dialog it runs an
// event loop meanwhile, so Qt's timers go on firing. A box opened while it is open is recorded
// and closes at once.
class ReadingSink : public MessageSink {
 public:
  void Show(const TMessageRecord& message) override {
    Messages.push_back(message);
    // The message is already recorded at this point. Returning here keeps a second box from
    // starting another loop inside the first.
    if (Open) return;
    Open = true;
    QEventLoop loop;
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
    Open = false;
  }
  std::vector<TMessageRecord> Messages;
  bool Open = false;
};

// A press on an arrow makes Qt step again and again until the release comes; the box of a failed
// step takes the release, and the steps must end when it opens, not go on behind it.
TEST_F(ScrollBarTest, AHeldArrowStopsWhenABoxOpens) {
  QScrollBar* bar = BarOf(Bar);
  Form->OnChangeHook = [](TTestForm&) { throw Exception("Out of memory"); };
  ReadingSink boxes;
  SetMessageSink(&boxes);
  const QPoint rightArrow(bar->width() - 4, bar->height() / 2);
  // The step fails inside this call, and the box then holds its own loop open for a second. Any
  // repeated step in that time would add another message, so the count is checked right after it.
  SendMouse(bar, QEvent::MouseButtonPress, rightArrow, Qt::LeftButton);
  EXPECT_EQ(boxes.Messages.size(), 1u) << "one press, one box";
  // Longer than Qt's delay before it repeats a held arrow.
  QTest::qWait(700);
  SendMouse(bar, QEvent::MouseButtonRelease, rightArrow, Qt::NoButton);
  // Has to happen before boxes goes out of scope, because the sink is installed by pointer.
  SetMessageSink(&Sink);
  EXPECT_EQ(boxes.Messages.size(), 1u) << "the arrow went on stepping after the box";
  // One step from 0 to 1, kept although its handler failed.
  EXPECT_EQ(Form->Changes, std::vector<int>{1});
  EXPECT_EQ(Bar->Position(), 1);
  ExpectShown("after the box");
}

}  // namespace
