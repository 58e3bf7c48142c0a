/*
 * Drives the form's own controls and sums up what each fade showed. A fade finds its method's
 * entry in the radio group, selects it and moves the scroll bar through levels 0 to 128, while the
 * boxes collect in the sink and are folded into runs at the end. The sink must therefore be the
 * one that receives the application's messages; a completed fade leaves it empty.
 */
#include "FadeEveryMethod.h"

#include <algorithm>
#include <exception>

#include "DDrawTestHooks.h"
#include "TApplication.h"

MessageRuns FoldRepeats(const std::vector<std::string>& texts) {
  MessageRuns runs;
  // Only neighbours fold, so the order stays visible: a, a, b, a gives {a, 2}, {b, 1}, {a, 1}.
  for (const std::string& text : texts) {
    if (!runs.empty() && runs.back().first == text) {
      ++runs.back().second;
    } else {
      runs.emplace_back(text, 1);
    }
  }
  return runs;
}

const char* MethodName(TRenderMethod method) {
  const TRenderMethodEntry* entry = RenderMethodOf(method);
  return entry ? entry->Name.data() : "?";
}

int EntryOf(TForm1& form, TRenderMethod method) {
  TRadioGroupItems& items = form.rSelect->Items();
  for (int index = 0; index < items.Count(); ++index) {
    if (items.Objects(index) == static_cast<std::intptr_t>(method)) return index;
  }
  return -1;
}

std::vector<std::string> ListedMethods(TForm1& form) {
  std::vector<std::string> texts;
  TRadioGroupItems& items = form.rSelect->Items();
  for (int index = 0; index < items.Count(); ++index) texts.push_back(items.Strings(index));
  return texts;
}

namespace {

// One frame as a user's scroll would run it: an error goes to the default error handler.
void Frame(TForm1& form, int level, MethodFade& fade) {
  try {
    form.ScrollBar1->SetPosition(level);
  } catch (const std::exception& error) {
    Application->HandleException(error);
  }
  // Counted before the messages are dispatched, so a paint can't hide a lock the frame left.
  fade.LockedAfterFrame = std::max(fade.LockedAfterFrame, LiveDDrawObjects().Locked);
  Application->ProcessMessages();
}

}  // namespace

MethodFade FadeWith(TForm1& form, TRenderMethod method, RecordingMessageSink& sink) {
  MethodFade fade;
  const int entry = EntryOf(form, method);
  if (entry < 0) return fade;
  fade.InList = true;
  // Cleared before the selection, so boxes the selection itself raises count towards this fade.
  sink.Clear();
  form.rSelect->SetItemIndex(entry);
  form.rSelectClick(form.rSelect);
  Application->ProcessMessages();
  Frame(form, 0, fade);
  for (int level = 1; level <= 128; ++level) Frame(form, level, fade);
  fade.Messages = FoldRepeats(sink.Texts());
  sink.Clear();
  return fade;
}

std::map<TRenderMethod, MethodFade> FadeWithEveryMethod(TForm1& form, RecordingMessageSink& sink) {
  std::map<TRenderMethod, MethodFade> fades;
  // The entry is looked up anew for each method, so one that an earlier fade took off the list
  // comes back with InList false.
  for (TRenderMethod method : {TRenderMethod::Pixel, TRenderMethod::DIBits, TRenderMethod::DDraw}) {
    fades[method] = FadeWith(form, method, sink);
  }
  return fades;
}

std::ostream& operator<<(std::ostream& out, const MessageRuns& runs) {
  out << "{";
  for (std::size_t i = 0; i < runs.size(); ++i) {
    out << (i ? ", " : "") << "\"" << runs[i].first << "\" x" << runs[i].second;
  }
  return out << "}";
}
