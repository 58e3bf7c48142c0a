#pragma once
// The top-level window of a form (private to the component library); it holds the client area.
#include <QWidget>

class FormTopLevel : public QWidget {
 public:
  FormTopLevel() = default;
  // The X window was destroyed from outside: a close request, as the close box gives.
  void WindowDestroyed();

 protected:
  // The close box only records the request to terminate; the loop ends once handlers returned.
  void closeEvent(QCloseEvent* event) override;
};
