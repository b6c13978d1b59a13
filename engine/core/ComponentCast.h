// ComponentCast<T>(c): dynamic_cast<T*>(c) for a component, for the hot paths that look
// components up by interface every frame (bullet hits, the UI walk). Whether a class
// converts to T, and where its T part sits, is the same for every object of that class;
// the first object of each class pays for a real dynamic_cast and later ones reuse its
// answer. Engine-thread only, like the objects it is used on.
//
// FindOn<T>(o) and FindInParent<T>(o) are GameObject::GetComponent<T> and
// GetComponentInParent<T> through ComponentCast; `owner`, when given, receives the
// component found (T may be an interface that is not itself a component).
#pragma once

#include <cstddef>
#include <limits>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {
namespace detail {

// One T's answers, by the dynamic type of the component asked about.
class CastAnswers {
 public:
  CastAnswers() = default;
  CastAnswers(const CastAnswers&) = delete;
  CastAnswers& operator=(const CastAnswers&) = delete;
  static constexpr std::ptrdiff_t kNone = std::numeric_limits<std::ptrdiff_t>::min();  // the class does not convert
  // The stored answer for `type`, or null when it has not been asked yet.
  const std::ptrdiff_t* Find(const std::type_info* type) const;
  void Add(const std::type_info* type, std::ptrdiff_t offset);

 private:
  struct Slot {
    const std::type_info* Type = nullptr;
    std::ptrdiff_t Offset = 0;
  };
  // Open addressing, a power of two long, at most half full. The first classes fit in
  // place, so a look-up path stays free of allocations in all but large programs.
  Slot _inline[32];
  std::vector<Slot> _grown;
  Slot* _slots = _inline;
  size_t _capacity = 32;
  size_t _count = 0;
};

}  // namespace detail

template <class T>
T* ComponentCast(Component* c) {
  if (!c) return nullptr;
  static detail::CastAnswers answers;
  const std::type_info* type = &typeid(*c);
  const std::ptrdiff_t* known = answers.Find(type);
  std::ptrdiff_t offset;
  if (known) {
    offset = *known;
  } else {
    T* t = dynamic_cast<T*>(c);
    offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : detail::CastAnswers::kNone;
    answers.Add(type, offset);
    return t;
  }
  return offset == detail::CastAnswers::kNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}

template <class T>
T* FindOn(const GameObject& o, Component** owner = nullptr) {
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    Component* c = o.GetComponentAt(i);
    if (T* t = ComponentCast<T>(c)) {
      if (owner) *owner = c;
      return t;
    }
  }
  return nullptr;
}

template <class T>
T* FindInParent(const GameObject& from, Component** owner = nullptr, bool includeInactive = false) {
  for (const GameObject* o = &from; o; o = o->GetParent()) {
    if (!includeInactive && !o->IsActiveInHierarchy()) continue;
    if (T* t = FindOn<T>(*o, owner)) return t;
  }
  return nullptr;
}

}  // namespace eng
