#pragma once
// Input as a person gives it, on the widgets under the program's controls, and calls that run
// later inside a message dispatch (as a click that arrives while an animation runs).
#include <functional>
#include <string>

class TControl;
class TRadioGroup;

// A click on a push button (nothing happens while it is disabled).
void ClickButton(TControl& button);
// A click on the radio group's entry with this text.
void ClickEntry(TRadioGroup& group, const std::string& text);
// A key on the control's widget (Qt key code), as the focused control gets it.
void PressKey(TControl& control, int qtKey);
// Runs `call` at the next dispatch of pending messages.
void PostCall(std::function<void()> call);
