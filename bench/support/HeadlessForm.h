#pragma once
// The real form for the frame benchmarks: offscreen, without picture files, with every message
// box recorded instead of shown; each benchmark puts pictures of its own size in their place.
#include <memory>

#include "MessageSink.h"
#include "PixelFormat.h"
#include "RecordingMessageSink.h"

class TBitmap;

class HeadlessForm {
 public:
  // Made once and destroyed before main returns, while the stand-ins' tables still exist. A form
  // that is shown repaints its offscreen window at every flush, as it does on a screen.
  HeadlessForm(PixelFormat format, int screenWidth, int screenHeight, bool show);
  ~HeadlessForm();
  HeadlessForm(const HeadlessForm&) = delete;
  HeadlessForm& operator=(const HeadlessForm&) = delete;

 private:
  RecordingMessageSink Sink;
  MessageSink* PreviousSink = nullptr;
};

// A 24-bit picture with a smooth pattern that differs between seeds.
std::unique_ptr<TBitmap> MakePicture(int width, int height, int seed);
