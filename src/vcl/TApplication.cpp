#include "TApplication.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "ApplicationServices.h"
#include "DestroyedWindowFilter.h"
#include "Display.h"
#include "DisplayProbe.h"
#include "Exception.h"
#include "MessageSink.h"
#include "NeverDestroyed.h"
#include "QtPlatform.h"
#include "ScreenPaths.h"
#include "TJPEGImage.h"

namespace {

// Never destroyed, and with it the forms it holds: forms are destroyed when Run's loop ends. A
// process that ends otherwise, through exit() from inside the loop (Qt's own end on a lost X
// connection), leaves them alone, since handlers of the form may still be on the stack and Qt's
// own globals die before static destruction is over; everything stays reachable.
NeverDestroyed<TApplication> ApplicationInstance;

PixelFormat FormatOfDepth(int depth) {
  if (depth >= 24) return PixelFormat::Rgb32();
  if (depth == 16) return PixelFormat::Rgb565();
  if (depth == 15) return PixelFormat::Rgb555();
  return PixelFormat::Palette8();
}

void InstallDisplayFromScreen() {
  const ScreenDescription screen = PrimaryScreen();
  if (!screen.Present) {
    Display::Install(PixelFormat::Rgb32());
    return;
  }
  Display::Install(FormatOfDepth(screen.Depth), screen.Width, screen.Height);
}

// Every box also stands on standard error, and Qt writes its warnings there. When that is a pipe
// whose reader has gone (the program's output piped into a command that ended), a write would
// end the process with SIGPIPE before the box opens; ignored, the write fails, and a failed write
// to standard error changes nothing else the program does.
void IgnoreBrokenPipes() {
  std::signal(SIGPIPE, SIG_IGN);
}

// When no platform is asked for and no display answers, prints one line saying so and exits with
// status 1: Qt's offscreen platform is used only when asked for, and Qt's own answer to a missing
// display is a page of plugin advice and an abort.
void StartQtWhereADisplayAnswers(int argc, char** argv) {
  const std::string missing = MissingDisplayMessage(argc, argv);
  if (!missing.empty()) {
    std::fprintf(stderr, "%s\n", missing.c_str());
    std::exit(1);
  }
  PrepareScreenPaths();
  StartQtApplication(argc, argv, XDisplayName(argc, argv));
  CloseProbeConnection();
}

// Makes sure the HandlerDepth count comes down again whatever the handler does.
class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : Depth(depth) { ++Depth; }
  ~DepthGuard() { --Depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& Depth;
};

}  // namespace

TApplication* Application = &ApplicationInstance.Get();

namespace {

// The forms and controls run their handlers, pass on close requests and caption their boxes
// through the application.
class TheApplicationsServices final : public ApplicationServices {
 public:
  TheApplicationsServices() { InstallApplicationServices(*this); }
  void RunHandler(const TNotifyEvent& handler, TObject* sender) override {
    Application->RunUserHandler(handler, sender);
  }
  void RequestTermination() override { Application->Terminate(); }
  std::string Title() const override { return Application->Title(); }
};

NeverDestroyed<TheApplicationsServices> Installed;

}  // namespace

void TApplication::Initialize() {
  static char programName[] = "lumaris";
  static char* arguments[] = {programName, nullptr};
  Initialize(1, arguments);
}

void TApplication::Initialize(int argc, char** argv) {
  if (Initialized) return;
  Initialized = true;
  IgnoreBrokenPipes();
  StartQtWhereADisplayAnswers(argc, argv);
  WatchForDestroyedFormWindows();
  if (!Display::Installed()) InstallDisplayFromScreen();
  // The JPEG class's pixel format follows the display as it was at start, once for the whole run.
  const bool paletteDisplay = Display::Current().Format().RGBBitCount <= 8;
  TJPEGImage::SetDefaultPixelFormat(paletteDisplay ? TJPEGPixelFormat::jf8Bit
                                                   : TJPEGPixelFormat::jf24Bit);
}

void TApplication::SetDesktopFileName(const std::string& desktopId) {
  SetQtDesktopFileName(desktopId);
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
  if (MainFormValue == nullptr) MainFormValue = form.get();
  Forms.push_back(std::move(form));
}

void TApplication::RunCreationHandler(TForm& form) {
  RunUserHandler(form.OnCreate, &form);
}

void TApplication::Run() {
  if (MainFormValue != nullptr) MainFormValue->Show();
  if (!TerminateRequested && MainFormValue != nullptr) {
    LoopRunning = true;
    QCoreApplication::exec();
    LoopRunning = false;
  }
  DestroyAllForms();
}

// Only a running loop is ended: Qt's exit outside any loop would make the next modal box return at
// once, unseen.
void TApplication::EndLoopIfRequested() {
  if (TerminateRequested && LoopRunning && HandlerDepth == 0) QCoreApplication::exit(0);
}

void TApplication::ProcessMessages() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Paint requests posted while the events above were handled are pending too.
  QCoreApplication::sendPostedEvents();
}

void TApplication::Terminate() {
  TerminateRequested = true;
  // Inside a handler the loop ends when the outermost handler returns (RunUserHandler); otherwise
  // as soon as control is back in the loop.
  if (HandlerDepth == 0 && QCoreApplication::instance() != nullptr) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this] { EndLoopIfRequested(); }, Qt::QueuedConnection);
  }
}

void TApplication::HandleException(const std::exception& error) {
  const bool outOfMemory = dynamic_cast<const std::bad_alloc*>(&error) != nullptr;
  const std::string message = outOfMemory ? std::string("Out of memory") : error.what();
  ShowMessageBox({TMessageIcon::Stop, Title(), WithFullStop(message)});
}

void TApplication::RunUserHandler(const TNotifyEvent& handler, TObject* sender) {
  if (!handler) return;
  {
    DepthGuard guard(HandlerDepth);
    try {
      handler(sender);
    } catch (const std::exception& error) {
      HandleException(error);
    } catch (...) {
      HandleException(Exception("Unknown error"));
    }
  }
  EndLoopIfRequested();
}

// Each form's destruction handler runs while its window still exists.
void TApplication::DestroyAllForms() {
  while (!Forms.empty()) {
    Forms.back()->Destroy();
    Forms.pop_back();
  }
  MainFormValue = nullptr;
}

std::string WithFullStop(const std::string& message) {
  if (message.empty()) return message;
  const auto last = static_cast<unsigned char>(message.back());
  return last > static_cast<unsigned char>('.') ? message + "." : message;
}
