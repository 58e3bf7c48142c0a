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

// A new configuration of the X screen (RandR's new size or depth) is what a change of the display
// mode was on the classic desktop: every surface made under the old mode is lost for good, and
// every window is painted anew, so that the paint of "DDraw" finds its surfaces lost and recovers.
void FollowScreenChanges() {
  if (!QtRunsOnX11()) return;
  WatchPrimaryScreen([](const ScreenDescription& screen) {
    if (!screen.Present) return;
    Display& display = Display::Current();
    const PixelFormat format = FormatOfDepth(screen.Depth);
    if (format == display.Format() && screen.Width == display.ScreenWidth() &&
        screen.Height == display.ScreenHeight()) {
      return;
    }
    display.ChangeMode(format, screen.Width, screen.Height);
    Application->InvalidateForms();
  });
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
// display (or to a Wayland display without its Wayland plugin) is a page of plugin advice and an
// abort. Where X answers and the Wayland plugin is missing, Qt goes to X without its warnings.
void StartQtWhereADisplayAnswers(int argc, char** argv) {
  const std::string missing = MissingDisplayMessage(argc, argv);
  if (!missing.empty()) {
    std::fprintf(stderr, "%s\n", missing.c_str());
    std::exit(1);
  }
  if (QtMustBeAskedForX(argc, argv)) setenv("QT_QPA_PLATFORM", "xcb", 1);
  PrepareScreenPaths();
  StartQtApplication(argc, argv, XDisplayName(argc, argv));
  CloseProbeConnection();
}

// Makes sure the HandlerDepth count comes down again whatever the handler does.
class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : FDepth(depth) { ++FDepth; }
  ~DepthGuard() { --FDepth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& FDepth;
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
  if (FInitialized) return;
  FInitialized = true;
  IgnoreBrokenPipes();
  StartQtWhereADisplayAnswers(argc, argv);
  WatchForDestroyedFormWindows();
  // A display that a test or a benchmark installed stays as it was made.
  if (!Display::Installed()) {
    InstallDisplayFromScreen();
    FollowScreenChanges();
  }
  // The JPEG class's pixel format follows the display as it was at start, once for the whole run.
  const bool paletteDisplay = Display::Current().Format().RGBBitCount <= 8;
  TJPEGImage::SetDefaultPixelFormat(paletteDisplay ? TJPEGPixelFormat::jf8Bit
                                                   : TJPEGPixelFormat::jf24Bit);
}

void TApplication::InvalidateForms() {
  for (const std::unique_ptr<TForm>& form : FForms) form->Invalidate();
}

void TApplication::SetDesktopFileName(const std::string& desktopId) {
  SetQtDesktopFileName(desktopId);
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
  if (FMainForm == nullptr) FMainForm = form.get();
  FForms.push_back(std::move(form));
}

void TApplication::RunCreationHandler(TForm& form) {
  RunUserHandler(form.OnCreate, &form);
}

void TApplication::Run() {
  if (FMainForm != nullptr) FMainForm->Show();
  if (!FTerminateRequested && FMainForm != nullptr) {
    FLoopRunning = true;
    QCoreApplication::exec();
    FLoopRunning = false;
  }
  DestroyAllForms();
}

// Only a running loop is ended: Qt's exit outside any loop would make the next modal box return at
// once, unseen.
void TApplication::EndLoopIfRequested() {
  if (FTerminateRequested && FLoopRunning && FHandlerDepth == 0) QCoreApplication::exit(0);
}

void TApplication::ProcessMessages() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Paint requests posted while the events above were handled are pending too.
  QCoreApplication::sendPostedEvents();
}

void TApplication::Terminate() {
  FTerminateRequested = true;
  // Inside a handler the loop ends when the outermost handler returns (RunUserHandler); otherwise
  // as soon as control is back in the loop.
  if (FHandlerDepth == 0 && QCoreApplication::instance() != nullptr) {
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
    DepthGuard guard(FHandlerDepth);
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
  while (!FForms.empty()) {
    FForms.back()->Destroy();
    FForms.pop_back();
  }
  FMainForm = nullptr;
}

std::string WithFullStop(const std::string& message) {
  if (message.empty()) return message;
  const auto last = static_cast<unsigned char>(message.back());
  return last > static_cast<unsigned char>('.') ? message + "." : message;
}
