/*
 * Answers a component's questions about its owning object, falling back to null, an empty name or
 * false while it has none.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace eng {

Component::~Component() {
  // The dispatch lists hold raw pointers, so a component still marked enabled must leave them
  // here.
  if (Engine::Exists() && _enabledState) Engine::Get().OnComponentDisabled(this);
}

Transform* Component::GetTransform() const { return _gameObject ? _gameObject->GetTransform() : nullptr; }

const std::string& Component::GetName() const {
  static const std::string none;
  return _gameObject ? _gameObject->GetName() : none;
}

bool Component::IsActiveAndEnabled() const {
  return _enabled && !_destroying && _gameObject && _gameObject->IsActiveInHierarchy();
}

}  // namespace eng
