/*
 * Holds the slot table behind Object and Handle. Constructing an object takes a slot, reusing a
 * freed one first, and destroying it raises the slot's generation, which ResolveSlot compares with
 * the one a handle remembers.
 */
#include "engine/core/Object.h"

#include <vector>

namespace eng {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// One table for the process; the game is single-threaded.
struct SlotTable {
  std::vector<Slot> slots;
  std::vector<uint32_t> free;
  uint32_t live = 0;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

uint32_t Acquire(Object* o, uint32_t& generation) {
  SlotTable& t = Table();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[index].object = o;
  generation = t.slots[index].generation;
  ++t.live;
  return index;
}

}  // namespace

Object::Object() { _slot = Acquire(this, _generation); }
// The source's slot is not copied, since two objects sharing one would both free it.
Object::Object(const Object&) { _slot = Acquire(this, _generation); }

Object::~Object() {
  SlotTable& t = Table();
  Slot& s = t.slots[_slot];
  s.object = nullptr;
  // An object in slot 3 at generation 1 leaves it at 2; the next object there gets 2, so an old
  // handle (3, 1) resolves to null.
  ++s.generation;
  t.free.push_back(_slot);
  --t.live;
}

namespace detail {
Object* ResolveSlot(uint32_t slot, uint32_t generation) {
  const SlotTable& t = Table();
  if (slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[slot];
  return s.generation == generation ? s.object : nullptr;
}
uint32_t LiveObjectCount() { return Table().live; }
}  // namespace detail

}  // namespace eng
