#pragma once
// A message box takes the mouse from the form. A press that is still going on when one opens (an
// arrow of a scroll bar held down, whose steps Qt repeats on a timer, or a thumb being dragged)
// would never see its release, which goes to the box, and would go on stepping behind it, a box
// after each step. Ending such presses as their release would end them keeps one user action to
// at most one box.
void EndPressesInProgress();
