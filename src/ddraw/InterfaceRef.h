#pragma once
// A field that holds at most one counted interface reference. Clearing empties the field first
// and then releases, so nothing can reach a reference that is being released.
#include <utility>

template <class T>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  ~InterfaceRef() { Clear(); }
  InterfaceRef(const InterfaceRef&) = delete;
  InterfaceRef& operator=(const InterfaceRef&) = delete;

  T* Get() const { return Pointer; }
  T* operator->() const { return Pointer; }
  explicit operator bool() const { return Pointer != nullptr; }

  void Clear() {
    T* held = std::exchange(Pointer, nullptr);
    if (held != nullptr) held->Release();
  }
  // Where an API call stores a new reference: the field is cleared first.
  T** Receive() {
    Clear();
    return &Pointer;
  }
  void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }

 private:
  T* Pointer = nullptr;
};
