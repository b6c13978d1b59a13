/*
 * Stores cast offsets by type in an open-addressed hash table with linear probing. Find and Add
 * walk from the same hashed slot, and the half-full limit guarantees Find an empty slot to stop
 * at.
 */
#include "engine/core/ComponentCast.h"

#include <cstdint>

namespace eng::detail {
namespace {
size_t HashOf(const std::type_info* type) {
  auto v = reinterpret_cast<std::uintptr_t>(type);
  v ^= v >> 17;
  v *= 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(v >> 20);
}
}  // namespace

const std::ptrdiff_t* CastAnswers::Find(const std::type_info* type) const {
  const size_t mask = _capacity - 1;
  for (size_t i = HashOf(type) & mask;; i = (i + 1) & mask) {
    const Slot& s = _slots[i];
    if (s.Type == type) return &s.Offset;
    if (!s.Type) return nullptr;
  }
}

void CastAnswers::Add(const std::type_info* type, std::ptrdiff_t offset) {
  if ((_count + 1) * 2 > _capacity) {
    // Copied first because assign may overwrite the very storage _slots points to. With 32 slots
    // the 17th type gets here, as 17 * 2 > 32.
    const std::vector<Slot> old(_slots, _slots + _capacity);
    _grown.assign(_capacity * 2, Slot{});
    _slots = _grown.data();
    _capacity = _grown.size();
    _count = 0;
    for (const Slot& s : old)
      if (s.Type) Add(s.Type, s.Offset);
  }
  const size_t mask = _capacity - 1;
  size_t i = HashOf(type) & mask;
  while (_slots[i].Type && _slots[i].Type != type) i = (i + 1) & mask;
  if (!_slots[i].Type) ++_count;
  _slots[i] = {type, offset};
}

}  // namespace eng::detail
