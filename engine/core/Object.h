// Base of everything that lives in a scene (objects, components, scenes) and the
// generation-checked weak handle used to refer to them across frames.
// An Object owns a slot in one process-wide table; the slot's generation moves on
// when the object dies, so every handle to it reads null from then on.
#pragma once

#include <cstdint>
#include <type_traits>

namespace eng {

class Object {
 public:
  Object();
  // A copy is a new object with a slot of its own.
  Object(const Object&);
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  uint32_t InstanceId() const { return _slot; }
  uint32_t Generation() const { return _generation; }

 private:
  uint32_t _slot;
  uint32_t _generation;
};

namespace detail {
// The live object in a slot, or null when the generation no longer matches.
Object* ResolveSlot(uint32_t slot, uint32_t generation);
// Number of live objects in the table (for leak checks in tests).
uint32_t LiveObjectCount();
}  // namespace detail

// A weak reference to an Object-derived T (or to an interface implemented by one).
// Never dangles: reads as null once the object is destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* p) { Reset(p); }

  void Reset(T* p = nullptr) {
    if (!p) {
      _slot = kNone;
      _generation = 0;
      return;
    }
    const Object* o;
    if constexpr (std::is_base_of_v<Object, T>) o = static_cast<const Object*>(p);
    else o = dynamic_cast<const Object*>(p);
    _slot = o ? o->InstanceId() : kNone;
    _generation = o ? o->Generation() : 0;
  }

  T* Get() const {
    if (_slot == kNone) return nullptr;
    Object* o = detail::ResolveSlot(_slot, _generation);
    if (!o) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) return static_cast<T*>(o);
    else return dynamic_cast<T*>(o);
  }

  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return _slot == o._slot && _generation == o._generation; }
  bool operator==(const T* p) const { return Get() == p; }
  // True when the handle was set at some point but its object is gone.
  bool IsDangling() const { return _slot != kNone && !Get(); }

 private:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;
  uint32_t _slot = kNone;
  uint32_t _generation = 0;
};

}  // namespace eng
