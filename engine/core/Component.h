// Component: behaviour attached to a GameObject. The object owns its components;
// the engine calls the life-cycle callbacks below in the frame order of the engine loop.
#pragma once

#include <string>
#include <type_traits>

#include "engine/core/ComponentType.h"
#include "engine/core/Disposable.h"
#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Transform;
class Fields;

class Component : public Object {
 public:
  Component() = default;
  // A copy takes the enabled flag only; it belongs to no object until added.
  Component(const Component& o) : Object(o), _enabled(o._enabled) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject* GetGameObject() const { return _gameObject; }
  Transform* GetTransform() const;
  const std::string& GetName() const;
  const ComponentType& Type() const { return *_type; }

  bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy of a live scene.
  bool IsActiveAndEnabled() const;
  bool IsStarted() const { return _started; }
  // Destroy() was called; the component goes at the end of the frame.
  bool IsDestroying() const { return _destroying; }

  template <class T>
  T* GetComponent() const;

  // Authored fields; see Fields.h.
  virtual void Describe(Fields&) {}

  // --- Life-cycle callbacks -------------------------------------------------
  // Created: once, the first time the object is active in a live scene (even when the
  // component itself is disabled).
  virtual void OnCreate() {}
  // Every time the component becomes active and enabled.
  virtual void OnEnable() {}
  // Once, before the first update after creation.
  virtual void OnStart() {}
  // Each fixed (physics) step, before the physics world steps.
  virtual void OnFixedStep() {}
  // Each frame.
  virtual void OnUpdate() {}
  // Each frame, after animation and every OnUpdate.
  virtual void OnLateUpdate() {}
  // Every time the component stops being active and enabled.
  virtual void OnDisable() {}
  // Once, when destroyed (after OnDisable); _lifetimeDisposables are disposed right after.
  virtual void OnDestroy() {}

 protected:
  // Subscriptions and timers that live as long as this component.
  CompositeDisposable _lifetimeDisposables;

 private:
  friend class GameObject;
  friend class Engine;
  friend class ComponentLists;

  GameObject* _gameObject = nullptr;
  const ComponentType* _type = nullptr;
  bool _enabled = true;
  bool _created = false;
  bool _started = false;
  bool _startQueued = false;
  bool _enabledState = false;  // the last state reported through OnEnable/OnDisable
  bool _destroying = false;
  int32_t _listIndex[3] = {-1, -1, -1};  // positions in the engine's fixed/update/late lists
};

// --- ComponentType for a class ------------------------------------------------
template <class T>
const ComponentType& TypeOf() {
  static_assert(std::is_base_of_v<Component, T>);
  static ComponentType type = [] {
    ComponentType t;
    t.Name = detail::ShortTypeName(typeid(T));
    t.Info = &typeid(T);
    // A class calls a callback when the member it sees is not Component's own.
    if constexpr (!std::is_same_v<decltype(&T::OnFixedStep), decltype(&Component::OnFixedStep)>) t.Callbacks |= kCallsFixedStep;
    if constexpr (!std::is_same_v<decltype(&T::OnUpdate), decltype(&Component::OnUpdate)>) t.Callbacks |= kCallsUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), decltype(&Component::OnLateUpdate)>) t.Callbacks |= kCallsLateUpdate;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      t.Create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    return t;
  }();
  return type;
}

}  // namespace eng
