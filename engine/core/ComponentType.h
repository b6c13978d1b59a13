// Per-type facts about a component class, made once per class: its name, which frame
// callbacks it overrides (so only those are dispatched), how to make one, and the
// layout of its authored fields.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Fields.h"

namespace eng {

class Component;

enum CallbackBits : uint32_t {
  kCallsFixedStep = 1u << 0,
  kCallsUpdate = 1u << 1,
  kCallsLateUpdate = 1u << 2,
};

struct ComponentType {
  std::string Name;  // short class name; the registry may rename it for content files
  const std::type_info* Info = nullptr;
  uint32_t Callbacks = 0;
  std::unique_ptr<Component> (*Create)() = nullptr;  // null if not default-constructible

  // The authored-field layout, measured from the first instance that asks.
  const std::vector<FieldSlot>& Layout(Component& probe) const;

 private:
  mutable bool _measured = false;
  mutable std::vector<FieldSlot> _layout;
};

namespace detail {
std::string ShortTypeName(const std::type_info& info);
}

template <class T>
const ComponentType& TypeOf();

}  // namespace eng
