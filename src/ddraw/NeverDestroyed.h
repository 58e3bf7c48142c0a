#pragma once
// Program-wide state that must outlive every static object: forms and benchmarks may release
// DirectDraw objects while the program's statics are being destroyed. The value is built in place
// on first use and deliberately never destroyed (everything it owns stays reachable).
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
