#pragma once
// Runs a fade with every method the method list holds, as a person would see it: each method
// selected, then the scroll bar set to 1, 2, ..., 128, with every frame error handed to the
// application's default error handler (which records it here) and the messages dispatched
// between frames, as the animation loop does.
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "LumarisU.h"
#include "RecordingMessageSink.h"

// Messages in order, with repeats of the same text folded: {"text", 127} for 127 boxes in a row.
using MessageRuns = std::vector<std::pair<std::string, int>>;
MessageRuns FoldRepeats(const std::vector<std::string>& texts);

struct MethodFade {
  bool InList = false;       // the list held the method when its turn came
  MessageRuns Messages;      // every box shown while it was selected and faded
  int LockedAfterFrame = 0;  // most surfaces found locked after any of its frames
};

const char* MethodName(TRenderMethod method);
// The entry that stands for the method, or -1.
int EntryOf(TForm1& form, TRenderMethod method);
// The methods in the list, by their entries' texts, in list order.
std::vector<std::string> ListedMethods(TForm1& form);

// Selects the method and runs the fade up from level 0; empty when the list doesn't hold it.
MethodFade FadeWith(TForm1& form, TRenderMethod method, RecordingMessageSink& sink);
// "Pixel", "DIBits" and "DDraw" in turn.
std::map<TRenderMethod, MethodFade> FadeWithEveryMethod(TForm1& form, RecordingMessageSink& sink);

std::ostream& operator<<(std::ostream& out, const MessageRuns& runs);
