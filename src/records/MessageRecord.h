#pragma once
// A message box as the program asks for it, and the sink that shows it (MessageSink.h): plain, so
// that the sinks of every platform can be written against it. It lies with the records, below the
// component library, since the sink of the Qt bridge, which that library links, implements it.
#include <string>

enum class TMessageIcon { None, Information, Stop };

struct TMessageRecord {
  TMessageIcon Icon = TMessageIcon::None;
  std::string Title;
  std::string Text;
};

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // Shows the box and returns when the user has closed it.
  virtual void Show(const TMessageRecord& message) = 0;
};
