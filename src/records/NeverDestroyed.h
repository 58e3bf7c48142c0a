#pragma once
// Program-wide state that must outlive every static object. A process may end through exit() from
// anywhere, Qt's own end on a lost X connection included, and then static destructors run while
// handlers are still on the stack; forms, bitmaps and benchmarks may still release GDI and
// DirectDraw objects then. The value is built in place on first use and deliberately never
// destroyed (everything it owns stays reachable).
#include <new>
#include <utility>

template <class T>
class NeverDestroyed {
 public:
  template <class... Args>
  explicit NeverDestroyed(Args&&... args) {
    ::new (static_cast<void*>(Storage)) T(std::forward<Args>(args)...);
  }
  NeverDestroyed(const NeverDestroyed&) = delete;
  NeverDestroyed& operator=(const NeverDestroyed&) = delete;
  ~NeverDestroyed() = default;

  T& Get() { return *std::launder(reinterpret_cast<T*>(Storage)); }

 private:
  alignas(T) unsigned char Storage[sizeof(T)];
};
