#pragma once
// A table of objects reached through opaque handles. A handle's value is its slot number with a
// two-bit tag of the table's kind, so a handle of another kind, a made-up value or one whose object
// was deleted finds nothing. Slots are never reused: a stale handle stays stale for good.
#include <cstdint>
#include <memory>
#include <vector>

template <typename Object, typename Handle, std::uintptr_t Tag>
class HandleTable {
 public:
  Handle Add(std::unique_ptr<Object> object) {
    Slots.push_back(std::move(object));
    return reinterpret_cast<Handle>((static_cast<std::uintptr_t>(Slots.size()) << 2) | Tag);
  }

  Object* Find(Handle handle) const {
    const auto value = reinterpret_cast<std::uintptr_t>(handle);
    if ((value & 3) != Tag) return nullptr;
    const std::uintptr_t slot = (value >> 2) - 1;
    return slot < Slots.size() ? Slots[slot].get() : nullptr;
  }

  // Deletes the object; its handle becomes stale.
  bool Remove(Handle handle) {
    if (!Find(handle)) return false;
    Slots[(reinterpret_cast<std::uintptr_t>(handle) >> 2) - 1].reset();
    return true;
  }

 private:
  std::vector<std::unique_ptr<Object>> Slots;
};
