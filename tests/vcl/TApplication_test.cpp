/*
 * Exercises the application object from start to end of its loop: how it turns errors into message
 * boxes, runs queued messages, picks the main form and answers requests to close or terminate.
 * Forms come from MakeForm and are steered by hooks; the boxes they cause are read back from Sink.
 * The loop tests queue their trigger first and then call Run, which blocks until the loop ends and
 * destroys the forms. What happened is therefore checked through captured locals, not through the
 * form.
 */
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractEventDispatcher>
#include <QByteArray>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <new>

#include "Exception.h"
#include "TestForm.h"

namespace {

TEST(WithFullStop, AddsAStopAfterCharactersAboveTheFullStop) {
  struct Case {
    std::string Message;
    std::string Shown;
  };
  // Only the last character decides. ')' is 0x29 and keeps the DDERR text as it is, while '3' is
  // 0x33 and gets a stop. In the German rows the multi-byte letters stand inside the text and the
  // last byte is a plain 'e'. An empty message has no last character and stays empty.
  const Case cases[] = {
      {"abc", "abc."},
      {"abc.", "abc."},
      {"abc!", "abc!"},  // '!' is 0x21, below '.' (0x2E)
      {"Restore: 123", "Restore: 123."},
      {"Lock failed (DDERR_SURFACELOST)", "Lock failed (DDERR_SURFACELOST)"},
      {"Überblendung abgebrochen: Bildgröße", "Überblendung abgebrochen: Bildgröße."},
      {"Fehler: Größe", "Fehler: Größe."},
      {"größer/", "größer/."},  // '/' is 0x2F
      {"a-", "a-"},             // '-' is 0x2D
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithFullStop(c.Message), c.Shown) << "message \"" << c.Message << "\"";
  }
}

class ApplicationTest : public VclTest {};

TEST_F(ApplicationTest, DefaultErrorHandlerShowsAStopBoxTitledWithTheApplication) {
  Application->HandleException(Exception("JPEG error #52"));
  Application->HandleException(std::bad_alloc());
  // An error without text still opens a box, with the same icon and title, and gets no lone full
  // stop.
  Application->HandleException(Exception(""));
  ASSERT_EQ(Sink.Messages().size(), 3u);
  for (const auto& message : Sink.Messages()) {
    EXPECT_EQ(message.Icon, TMessageIcon::Stop) << message.Text;
    EXPECT_EQ(message.Title, Application->Title()) << message.Text;
  }
  EXPECT_EQ(Sink.Texts(), (std::vector<std::string>{"JPEG error #52.", "Out of memory.", ""}));
  EXPECT_EQ(Application->Title(), "Lumaris");
}

TEST_F(ApplicationTest, ShowMessageHasNoIcon) {
  ShowMessage("Hallo Welt");
  ASSERT_EQ(Sink.Messages().size(), 1u);
  EXPECT_EQ(Sink.Messages()[0].Icon, TMessageIcon::None);
  EXPECT_EQ(Sink.Messages()[0].Title, Application->Title());
  EXPECT_EQ(Sink.Messages()[0].Text, "Hallo Welt") << "no full stop outside the error handler";
}

TEST_F(ApplicationTest, UserHandlersKeepTheirErrors) {
  Application->RunUserHandler([](TObject*) { throw Exception("Frame: 12"); }, nullptr);
  Application->RunUserHandler([](TObject*) { throw std::bad_alloc(); }, nullptr);
  // An unset handler has to be passed over quietly: the expected list below has room for the two
  // errors only.
  Application->RunUserHandler(TNotifyEvent{}, nullptr);
  EXPECT_EQ(Sink.Texts(), (std::vector<std::string>{"Frame: 12.", "Out of memory."}));
}

TEST_F(ApplicationTest, FirstFormIsTheMainForm) {
  TTestForm* first = MakeForm();
  TTestForm* second = MakeForm();
  EXPECT_EQ(Application->MainForm(), first);
  EXPECT_NE(first, second);
}

TEST_F(ApplicationTest, ErrorInTheCreationHandlerIsShownAndTheStartGoesOn) {
  bool pastTheError = false;
  // The hook runs while MakeForm is still creating the form, so its exception has to be caught in
  // there for MakeForm to return a usable form.
  TestFormCreateHook = [&](TTestForm& form) {
    form.ScrollBar1->SetLargeChange(13);
    throw Exception("Cannot open file /nowhere/Velkora1.jpg");
    pastTheError = true;
  };
  TTestForm* form = MakeForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Application->MainForm(), form);
  EXPECT_FALSE(pastTheError);
  EXPECT_EQ(form->ScrollBar1->LargeChange(), 13) << "the state reached before the error stays";
  EXPECT_EQ(form->RadioGroup1->ItemIndex(), 0);
  ASSERT_EQ(Sink.Messages().size(), 1u);
  EXPECT_EQ(Sink.Messages()[0].Icon, TMessageIcon::Stop);
  EXPECT_EQ(Sink.Messages()[0].Text, "Cannot open file /nowhere/Velkora1.jpg.");
}

TEST_F(ApplicationTest, ProcessMessagesDispatchesEverythingPending) {
  int dispatched = 0;
  for (int i = 0; i < 3; ++i) {
    // A queued connection holds each call back until messages are dispatched. A direct one would
    // count at once and prove nothing about ProcessMessages.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { ++dispatched; }, Qt::QueuedConnection);
  }
  Application->ProcessMessages();
  EXPECT_EQ(dispatched, 3);
}

// The ways a close request reaches a form: its close box, Ctrl+Q, and its X window destroyed by
// another client (Qt hands the DestroyNotify to the native event filters).
enum class CloseKind { CloseBox, CtrlQ, WindowDestroyed };

std::string CloseKindName(const ::testing::TestParamInfo<CloseKind>& info) {
  switch (info.param) {
    case CloseKind::CloseBox:
      return "CloseBox";
    case CloseKind::CtrlQ:
      return "CtrlQ";
    case CloseKind::WindowDestroyed:
      // Leaves the switch for the return at the end, so that every path yields a name. The names
      // become part of the test names and must be unique and alphanumeric.
      break;
  }
  return "WindowDestroyed";
}

// Hands a made-up event to the native event filters, the way Qt does with real ones. The X window
// itself is not destroyed, so the widget stays usable afterwards.
void SendDestroyNotify(QWidget* window) {
  xcb_destroy_notify_event_t event{};
  event.response_type = XCB_DESTROY_NOTIFY;
  // winId creates the native window if there is none yet. Event and window are the same id, as in
  // a notification that a window gets about itself rather than about a child.
  event.event = static_cast<xcb_window_t>(window->winId());
  event.window = event.event;
  qintptr result = 0;
  // The type name tells the filters how to read the pointer; it is the one Qt uses for xcb events.
  QAbstractEventDispatcher::instance()->filterNativeEvent(QByteArrayLiteral("xcb_generic_event_t"),
                                                          &event, &result);
}

// Posts the request, to arrive at the next dispatch of messages.
void PostCloseRequest(QWidget* window, CloseKind kind) {
  if (kind == CloseKind::CloseBox) {
    // postEvent takes ownership of the event, which therefore must come from the heap.
    QCoreApplication::postEvent(window, new QCloseEvent());
  } else if (kind == CloseKind::CtrlQ) {
    // With the window as context the timer is dropped if the window is destroyed before it fires.
    QTimer::singleShot(0, window, [window] {
      // Keys reach the window that has the keyboard, as a person's do.
      window->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(window));
      QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
    });
  } else {
    QTimer::singleShot(0, window, [window] { SendDestroyNotify(window); });
  }
}

class CloseRequestTest : public VclTest, public ::testing::WithParamInterface<CloseKind> {};

// A close request while a handler dispatches messages: the window stays, the request is
// recorded, later modal loops still work, and Run ends only after the handler has returned.
TEST_P(CloseRequestTest, DuringANestedLoopEndsRunAfterTheHandler) {
  TTestForm* form = MakeForm();
  std::vector<std::string> log;
  int destroyed = 0;
  // Notes whether the window was still visible when the form was destroyed, which the log can then
  // place after the end of the handler.
  TestFormDestroyHook = [&](TTestForm& f) {
    ++destroyed;
    log.push_back(f.Window()->isVisible() ? "destroy, window shown" : "destroy, window hidden");
  };
  bool laterLoopRan = false;
  form->OnButtonHook = [&](TTestForm& f) {
    log.push_back("handler start");
    for (int step = 0; step < 20; ++step) {
      // The request is posted at step 5 and arrives in the dispatch right after it. Steps 6 to 19
      // go on dispatching with the request pending, and the handler must survive them all.
      if (step == 5) PostCloseRequest(f.Window(), GetParam());
      Application->ProcessMessages();
      if (step == 5) {
        log.push_back(std::string("closed: terminated ") +
                      (Application->Terminated() ? "yes" : "no") + ", window " +
                      (f.Window()->isVisible() ? "shown" : "hidden"));
      }
    }
    // A modal box opened now must still wait for its own end.
    QEventLoop modal;
    // The call can run only inside modal.exec. If the pending request ended this loop early, the
    // flag could stay false.
    QMetaObject::invokeMethod(
        &modal,
        [&] {
          laterLoopRan = true;
          modal.quit();
        },
        Qt::QueuedConnection);
    modal.exec();
    log.push_back("handler end");
  };
  // The click is queued so that the handler runs inside Run, as a nested call of its loop.
  QTimer::singleShot(0, form->Button1->Widget(),
                     [form] { static_cast<QPushButton*>(form->Button1->Widget())->click(); });
  Application->Run();
  log.push_back("run returned");

  EXPECT_TRUE(laterLoopRan);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(log,
            (std::vector<std::string>{"handler start", "closed: terminated yes, window shown",
                                      "handler end", "destroy, window shown", "run returned"}));
}

TEST_P(CloseRequestTest, WithNoHandlerRunningEndsTheLoop) {
  TTestForm* form = MakeForm();
  // After Run the form is gone, so nothing below may touch this pointer.
  form->Show();
  PostCloseRequest(form->Window(), GetParam());
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(Application->MainForm(), nullptr) << "Run destroys the forms";
}

TEST_F(ApplicationTest, CloseWithNoHandlerRunningEndsTheLoop) {
  TTestForm* form = MakeForm();
  QTimer::singleShot(0, form->Window(), [form] { form->Close(); });
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(Application->MainForm(), nullptr) << "Run destroys the forms";
}

INSTANTIATE_TEST_SUITE_P(Kinds, CloseRequestTest,
                         ::testing::Values(CloseKind::CloseBox, CloseKind::CtrlQ,
                                           CloseKind::WindowDestroyed),
                         CloseKindName);

// Only a form's own window counts: the destruction of another X window is no close request.
TEST_F(ApplicationTest, DestructionOfAnotherWindowIsNoCloseRequest) {
  MakeForm()->Show();
  QWidget other;
  other.show();
  SendDestroyNotify(&other);
  EXPECT_FALSE(Application->Terminated());
}

TEST_F(ApplicationTest, TerminateFromAHandlerEndsTheLoopWhenItReturns) {
  TTestForm* form = MakeForm();
  int afterTerminate = 0;
  form->OnButtonHook = [&](TTestForm&) {
    Application->Terminate();
    // Dispatching after Terminate must return normally; the counter below shows that the rest of
    // the handler still runs.
    Application->ProcessMessages();
    ++afterTerminate;
  };
  QTimer::singleShot(0, form->Button1->Widget(),
                     [form] { static_cast<QPushButton*>(form->Button1->Widget())->click(); });
  Application->Run();
  EXPECT_EQ(afterTerminate, 1);
}

TEST_F(ApplicationTest, RequestOutsideTheLoopLeavesLaterLoopsAlone) {
  // No loop is running, so the request is only recorded. Left pending, it could end the Run
  // further down, or the modal loop inside it, too early.
  MakeForm()->Close();
  EXPECT_TRUE(Application->Terminated());
  Application->ProcessMessages();
  Application->DestroyForms();  // a new start: no request pending
  TTestForm* form = MakeForm();
  bool modalRan = false;
  form->OnButtonHook = [&](TTestForm& f) {
    QEventLoop modal;
    QMetaObject::invokeMethod(
        &modal,
        [&] {
          modalRan = true;
          modal.quit();
        },
        Qt::QueuedConnection);
    modal.exec();
    // This second request is what ends Run; without it the test would hang.
    f.Close();
  };
  QTimer::singleShot(0, form->Button1->Widget(),
                     [form] { static_cast<QPushButton*>(form->Button1->Widget())->click(); });
  Application->Run();
  EXPECT_TRUE(modalRan);
}

}  // namespace
