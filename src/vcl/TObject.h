#pragma once
#include <functional>

class TObject {
 public:
  virtual ~TObject() = default;
};

// An event handler receives the object that raised the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;
